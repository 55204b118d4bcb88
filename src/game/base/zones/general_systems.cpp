#include "game/base/zones/general_systems.h"

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/camera/game_camera_systems.h"

namespace {

using engine::ecs::Matcher;

using base_buildings::Bought;
using base_buildings::HeldBack;
using base_buildings::Unlocked;

// The hero is in a zone when it stands still inside its flat box, and stays in it until it steps out.
class CheckPlayerInZoneExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckPlayerInZoneExecuteSystem(GameContext& game)
        : zones_(game, GameMatcher::Bounds), heroes_(game, GameMatcher::Player) {}

    void Execute() override {
        const auto heroes = Members(heroes_);
        for (GameEntity zone : Members(zones_)) {
            const engine::Bounds& b = zone.bounds().value;
            for (GameEntity hero : heroes) {
                const engine::SceneTransform* t = TransformOf(hero);
                if (t == nullptr)
                    continue;
                const bool inside = GameTools::IsInFlatArea(t->position(), b) &&
                                    (zone.isPlayerInsideDetectionArea() || hero.isStopped());
                zone.isPlayerInsideDetectionArea(inside);
            }
        }
    }

private:
    GameGroup zones_;
    GameGroup heroes_;
};

// Buildings and zones unlock when the hero's level reaches theirs; they never lock again here.
class PlayerChangeLevelReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerChangeLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataPlayerLevel.Added()),
          game_(game),
          candidates_(
              game, GameMatcher::AllOf({GameMatcher::Bounds, GameMatcher::PlayerLevelForActive})
                        .NoneOf({GameMatcher::PlayerUpgradeZone, GameMatcher::StartAttackPoint, GameMatcher::WinnerFlag,
                                 GameMatcher::Convertor, GameMatcher::Villager, GameMatcher::ChestView,
                                 GameMatcher::WardenDungeonButton, GameMatcher::TraderBuffButton,
                                 GameMatcher::TraderBuffButtonIndex, GameMatcher::VendorActivateZone,
                                 GameMatcher::ChestBonusPack, GameMatcher::Door, GameMatcher::ChestKey})) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataPlayerLevel(); }
    void Execute(GameEntities) override {
        const int level = HeroLevel(game_);
        for (GameEntity e : Members(candidates_))
            if (e.hasActive() && !e.active().value && level >= e.playerLevelForActive().value)
                e.ReplaceActive(true);
    }
    GameContext& game_;
    GameGroup candidates_;
};

bool Releasable(GameEntity e) {
    return !e.isConvertor() && !e.isLauncher() && !e.isElytraAirport() &&
           (!e.isGolemSpawnBuilding() ||
            (e.hasGolemSpawnBuildReadyForPurchase() && e.golemSpawnBuildReadyForPurchase().value));
}

// Once every first-set building is bought, the held-back active buildings come out.
class HideBuildAfterPurchaseReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit HideBuildAfterPurchaseReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isFirstBuild() && Bought(e); }
    void Execute(GameEntities) override {
        for (GameEntity first : Members(game_, GameMatcher::FirstBuild))
            if (!Bought(first))
                return;
        for (GameEntity b : Members(game_, GameMatcher::Build))
            if (Releasable(b) && HeldBack(b) && Unlocked(b))
                b.ReplaceBuildHide(false);
    }
    GameContext& game_;
};

// After the first-created first-set building is bought, every hero level change releases the held-back rest.
class HideBuildAfterLevelUpActiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit HideBuildAfterLevelUpActiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataPlayerLevel.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataPlayerLevel(); }
    void Execute(GameEntities) override {
        for (GameEntity first : Members(game_, GameMatcher::FirstBuild)) {
            if (!Bought(first))
                return;
            for (GameEntity b :
                 Members(game_, GameMatcher::AllOf({GameMatcher::Build}).NoneOf({GameMatcher::FirstBuild})))
                if (Releasable(b) && HeldBack(b))
                    b.ReplaceBuildHide(false);
        }
    }
    GameContext& game_;
};

class BuildSetActiveReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BuildSetActiveReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::BuildHide.Added(), GameMatcher::Active.Added()}), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasBuildHide() && e.hasActive(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            const bool shown = !e.buildHide().value && e.active().value;
            e.ReplaceSetActive(shown);
            if (shown && (e.isLauncher() || e.isElytraAirport()))
                for (GameEntity group : Members(game_, GameMatcher::TNTAndElitraRewardGroup))
                    group.requestRewardSetActive(true);
        }
    }
    GameContext& game_;
};

// A finished level puts every building, zone and wait point back to its default state, unless the next level is
// of another type.
class ContinueLevelButtonReactiveSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    ContinueLevelButtonReactiveSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, {StateMatcher::CompleteLevel.Added(), StateMatcher::Victory.Added()}), game_(game) {}

private:
    void Execute(StateEntities) override {
        for (GameEntity zone : Members(game_, GameMatcher::PlayerUpgradeZone))
            zone.toDoCheckPlayerMaxLevelReached(true);
        if (game_.userDataEntity().hasUserDataLevelTypeChangeRequest())
            return;
        const Matcher resettable =
            GameMatcher::AnyOf({GameMatcher::Build, GameMatcher::BuildUpgradeZone, GameMatcher::BotWaitPoint,
                                GameMatcher::WinnerFlag, GameMatcher::GolemWaitArea, GameMatcher::WardenDungeonButton})
                .NoneOf({GameMatcher::PlayerUpgradeZone});
        for (GameEntity e : Members(game_, resettable))
            e.requestSetDefaultState(true);
    }
    GameContext& game_;
};

class BuildMaxLevelReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BuildMaxLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildUpgradeLevel.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isBuild() && e.hasBuildMaxLevel() && !e.buildMaxLevel().value && e.hasBuildUpgradeMaxLevel();
    }
    void Execute(GameEntities buildings) override {
        for (GameEntity b : buildings)
            if (b.buildUpgradeLevel().value == b.buildUpgradeMaxLevel().value)
                b.ReplaceBuildMaxLevel(true);
    }
};

// Reload timers count down in whole seconds of game time while the game runs; a long frame's rest carries over.
class CheckAllTimerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    CheckAllTimerExecuteSystem(GameContext& game, const engine::FrameClock& clock)
        : game_(game), clock_(clock), timers_(game, GameMatcher::TimerReady) {}

    void Execute() override {
        if (!GameStarted(game_))
            return;
        elapsed_ += clock_.deltaTime();
        if (elapsed_ <= 1.0f)
            return;
        for (GameEntity e : Members(timers_)) {
            if (e.timerReady().value < 1 || HeldBack(e))
                continue;
            e.ReplaceTimerReady(e.timerReady().value - 1);
            e.systemTriggerSaveData(true);
        }
        elapsed_ -= 1.0f;
    }

private:
    GameContext& game_;
    const engine::FrameClock& clock_;
    GameGroup timers_;
    float elapsed_ = 0.0f;
};

// From the second level on, the first-set bot spawn points stand bought as soon as the level loads.
class BotSpawnAlreadyBuiltOnAllLevelsExceptFirstReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotSpawnAlreadyBuiltOnAllLevelsExceptFirstReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::FirstBuild.Added(), GameMatcher::Level.Added()}), game_(game) {}

private:
    bool Filter(GameEntity) const override {
        GameEntity profile = game_.userDataEntity();
        return profile.hasUserDataGameLevel() && profile.userDataGameLevel().value > 0;
    }
    void Execute(GameEntities) override {
        for (GameEntity b : Members(game_, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::BotSpawnPoint,
                                                               GameMatcher::FirstBuild}))) {
            if (Bought(b))
                continue;
            b.ReplaceBuildPurchased(true);
            b.isBuildPurchase(true);
        }
    }
    GameContext& game_;
};

class GameViewRewardReadyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit GameViewRewardReadyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RewardReady.AddedOrRemoved()), game_(game) {}

private:
    void Execute(GameEntities sources) override {
        const bool ready = sources.back().isRewardReady();
        const Matcher groups = GameMatcher::AnyOf({GameMatcher::TNTAndElitraRewardGroup, GameMatcher::BattleRewardGroup,
                                                   GameMatcher::UniversalRewardGroup, GameMatcher::NoMoveRewardGroup});
        for (GameEntity group : Members(game_, groups))
            group.isRewardReady(ready);
    }
    GameContext& game_;
};

class UIViewRewardReadyReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit UIViewRewardReadyReactiveSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::RewardReady.AddedOrRemoved()), ui_(ui) {}

private:
    void Execute(UiEntities sources) override {
        for (UiEntity source : sources) {
            const bool ready = source.isRewardReady();
            const Matcher targets[] = {UiMatcher::AnyOf({UiMatcher::SkinUiVendor, UiMatcher::SkinFastOfferVendor}),
                                       UiMatcher::UIOfferedMoneyWindow,
                                       UiMatcher::AllOf({UiMatcher::AnimalResurrectionWindow, UiMatcher::UIRewardReady,
                                                         UiMatcher::UIBuffTime})};
            for (const Matcher& m : targets) {
                const auto found = Members(ui_, m);
                for (UiEntity target : found)
                    target.ReplaceUIRewardReady(ready);
            }
        }
    }
    UiContext& ui_;
};

class ChangeStateOnAllBuildReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChangeStateOnAllBuildReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ChangeState.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUnwrap(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.ReplaceUnwrap(!e.unwrap().value);
    }
};

class CheckLightingBuildingReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckLightingBuildingReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UserDataGold.Added(), GameMatcher::UserDataSilver.Added()}), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataGold() && e.hasUserDataSilver(); }
    void Execute(GameEntities) override {
        GameEntity wallet = LevelProfile(game_);
        const int gold = wallet.userDataGold().value;
        const int silver = wallet.userDataSilver().value;
        for (GameEntity e : Members(game_, GameMatcher::AllOf({GameMatcher::CurrentCurrency})
                                               .AnyOf({GameMatcher::Build, GameMatcher::BuildUpgradeZone}))) {
            const int price = e.hasUpgradePrice() ? e.upgradePrice().value
                              : e.hasBuildPrice() ? e.buildPrice().value
                                                  : 0;
            const int coins = e.isPlayerUpgradeZone() ? gold : silver;
            e.ReplaceCurrencyAvailable(coins >= price - e.currentCurrency().value);
        }
    }
    GameContext& game_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeCheckLightingBuildingReactiveSystem(GameContext& game) {
    return std::make_unique<CheckLightingBuildingReactiveSystem>(game);
}

SetActiveReactiveSystem::SetActiveReactiveSystem(GameContext& game)
    : ReactiveSystem(game, GameMatcher::SetActive.Added()), game_(game) {}

bool SetActiveReactiveSystem::Filter(GameEntity e) const {
    return e.isStorage() || e.isElytraAirport() || e.isDragon();
}

void SetActiveReactiveSystem::Execute(GameEntities entities) {
    for (GameEntity e : entities) {
        if (!e.setActive().value)
            continue;
        if (e.isStorage() && e.hasStorageLevelUpgrade() && e.storageLevelUpgrade().value == -1)
            game_.CreateEntity().isStorageLevelUp(true);
        if (e.isElytraAirport()) {
            GameEntity pilot = FirstMember(game_, GameMatcher::ElytraPlayer);
            if (!pilot.null() && pilot.hasElytraLevelUpgrade() && pilot.elytraLevelUpgrade().value == -1)
                game_.CreateEntity().isElytraLevelUp(true);
        }
        if (e.isDragon()) {
            GameEntity profile = game_.userDataEntity();
            if (profile.hasDragonBuffLevel() && profile.dragonBuffLevel().value == -1)
                game_.CreateEntity().isDragonLevelUp(true);
        }
    }
}

GeneralSystems::GeneralSystems(Contexts& contexts, const engine::FrameClock& clock) {
    GameContext& game = contexts.game;
    Add<CheckPlayerInZoneExecuteSystem>(game);
    Add<PlayerChangeLevelReactiveSystem>(game);
    Add<HideBuildAfterPurchaseReactiveSystem>(game);
    Add<HideBuildAfterLevelUpActiveSystem>(game);
    Add<BuildSetActiveReactiveSystem>(game);
    Add<ContinueLevelButtonReactiveSystem>(contexts.state, game);
    Add<BuildMaxLevelReactiveSystem>(game);
    Add<CheckAllTimerExecuteSystem>(game, clock);
    // After the first fight the camera shows the player-upgrade zone for a moment.
    Add(MakeShowLevelUpgradeReactSystem(contexts));
    Add<BotSpawnAlreadyBuiltOnAllLevelsExceptFirstReactiveSystem>(game);
    Add<GameViewRewardReadyReactiveSystem>(game);
    Add<UIViewRewardReadyReactiveSystem>(contexts.ui);
    Add<ChangeStateOnAllBuildReactiveSystem>(game);
}
