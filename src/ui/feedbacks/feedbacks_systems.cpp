#include "ui/feedbacks/feedbacks_systems.h"

#include <glm/geometric.hpp>

#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "ui/feedbacks/feedbacks_collection_view.h"
#include "ui/feedbacks/feedbacks_config.h"
#include "ui/ui_tools.h"

namespace {

using engine::ecs::Group;
using engine::ecs::Matcher;
using engine::ecs::ReactiveSystem;
using engine::ecs::Trigger;
using ui_tools::Members;

// Below this speed the hero is standing, whatever the joystick says.
constexpr float kWalkSpeed = 0.2f;
// The fixed hold-back after gold paid into a vendor button.
constexpr float kVendorDelay = 0.2f;

bool Started(GameContext& game) {
    GameEntity current = game.currentGameEntity();
    return !current.null() && current.isGameStarted();
}

bool Warden(GameEntity e) {
    return e.hasWardenActive() && e.wardenActive().value;
}

// Finds the feedbacks view in the scene and gives it the feedback entity.
class FeedbacksInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    FeedbacksInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        if (FeedbacksCollectionView* view = world_.FindBehaviour<FeedbacksCollectionView>(true))
            view->Init(game_.CreateEntity());
    }

private:
    GameContext& game_;
    engine::World& world_;
};

// One coin starting to fly is one request to play the pick-up.
class MoneyPickupFeedbackReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit MoneyPickupFeedbackReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RelocatingMoney.Added()) {}

private:
    bool Filter(GameEntity) const override { return true; }
    void Execute(Entities coins) override {
        for (std::size_t i = 0; i < coins.size(); ++i)
            context().CreateEntity().isRequestMoneyPickingFeedback(true);
    }
};

// The paced step: play, hold further coin feedbacks back for a time that grows with the streak, and push the
// streak's end. The hold-back takes the feedback entity out of the group, so one coin feedback plays a frame.
class PacedFeedback {
protected:
    PacedFeedback(GameContext& game, const engine::FrameClock& clock, const FeedbacksConfig& config)
        : game_(game),
          clock_(clock),
          config_(config),
          ready_(game.GetGroup(Matcher::MakeAllOf({GameMatcher::FeedbacksCollection, GameMatcher::FeedbacksAmount})
                                   .NoneOf({GameMatcher::FeedbackDelay}))) {}

    void Step(int flag) {
        const float now = static_cast<float>(clock_.time());
        const int threshold = std::max(1, config_.Threshold);
        for (GameEntity e : Members(game_, ready_, buffer_)) {
            int n = e.feedbacksAmount().Value + 1;
            n = n < 0 ? 0 : std::min(n, threshold);
            game_.SetFlag(e.id(), flag, true);
            e.AddFeedbackDelay(now + config_.GetDelay(static_cast<float>(n) / static_cast<float>(threshold)));
            e.ReplaceFeedbacksAmount(n);
            e.ReplaceFatigueDuration(now + config_.FatigueDuration);
        }
    }

    GameContext& game_;
    const engine::FrameClock& clock_;
    const FeedbacksConfig& config_;
    Group& ready_;
    std::vector<GameEntity> buffer_;
};

class MoneyPickupFeedbackRequestSystem final : public ReactiveSystem<GameEntity>, private PacedFeedback {
public:
    MoneyPickupFeedbackRequestSystem(GameContext& game, const engine::FrameClock& clock, const FeedbacksConfig& config)
        : ReactiveSystem(game, GameMatcher::RequestMoneyPickingFeedback.Added()), PacedFeedback(game, clock, config) {}

private:
    bool Filter(GameEntity) const override { return true; }
    void Execute(Entities requests) override {
        for (GameEntity request : requests) {
            Step(GameComponentsLookup::FeedbackCoinPickup);
            request.Destroy();
        }
    }
};

class MoneySpendFeedbackSystem final : public ReactiveSystem<GameEntity>, private PacedFeedback {
public:
    MoneySpendFeedbackSystem(GameContext& game, const engine::FrameClock& clock, const FeedbacksConfig& config)
        : ReactiveSystem(game, GameMatcher::CurrentCurrency.Added()), PacedFeedback(game, clock, config) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasCurrentCurrency() && e.currentCurrency().value >= 1 && Started(game_);
    }
    void Execute(Entities paid) override {
        for (std::size_t i = 0; i < paid.size(); ++i)
            Step(GameComponentsLookup::FeedbackCoinSpend);
    }
};

// Gold paid into a vendor button: a fixed hold-back, outside the streak.
class MoneyUiSpendFeedbackSystem final : public ReactiveSystem<UiEntity> {
public:
    MoneyUiSpendFeedbackSystem(UiContext& ui, GameContext& game, const engine::FrameClock& clock)
        : ReactiveSystem(ui, UiMatcher::UiSpendGold.Added()),
          game_(game),
          clock_(clock),
          ready_(game.GetGroup(Matcher(GameMatcher::FeedbacksCollection).NoneOf({GameMatcher::FeedbackDelay}))) {}

private:
    bool Filter(UiEntity e) const override { return e.isUiSpendGold(); }
    void Execute(Entities spends) override {
        for (std::size_t i = 0; i < spends.size(); ++i)
            for (GameEntity e : Members(game_, ready_, buffer_)) {
                e.playFeedbackCoinSpend(true);
                e.AddFeedbackDelay(static_cast<float>(clock_.time()) + kVendorDelay);
            }
    }
    GameContext& game_;
    const engine::FrameClock& clock_;
    Group& ready_;
    std::vector<GameEntity> buffer_;
};

// Ends the hold-back once its time has come.
class FeedbackDelayHandlingSystem final : public engine::ecs::IExecuteSystem {
public:
    FeedbackDelayHandlingSystem(GameContext& game, const engine::FrameClock& clock)
        : game_(game),
          clock_(clock),
          delayed_(game.GetGroup(Matcher::MakeAllOf({GameMatcher::FeedbacksCollection, GameMatcher::FeedbackDelay}))) {}
    void Execute() override {
        for (GameEntity e : Members(game_, delayed_, buffer_))
            if (e.feedbackDelay().Value <= static_cast<float>(clock_.time()))
                e.RemoveFeedbackDelay();
    }

private:
    GameContext& game_;
    const engine::FrameClock& clock_;
    Group& delayed_;
    std::vector<GameEntity> buffer_;
};

// A pause in the coins ends the streak.
class FeedbackFatigueDurationHandlingSystem final : public engine::ecs::IExecuteSystem {
public:
    FeedbackFatigueDurationHandlingSystem(GameContext& game, const engine::FrameClock& clock)
        : game_(game),
          clock_(clock),
          streaks_(
              game.GetGroup(Matcher::MakeAllOf({GameMatcher::FeedbacksCollection, GameMatcher::FatigueDuration}))) {}
    void Execute() override {
        for (GameEntity e : Members(game_, streaks_, buffer_))
            if (e.fatigueDuration().Value <= static_cast<float>(clock_.time())) {
                e.RemoveFatigueDuration();
                e.ReplaceFeedbacksAmount(0);
            }
    }

private:
    GameContext& game_;
    const engine::FrameClock& clock_;
    Group& streaks_;
    std::vector<GameEntity> buffer_;
};

// A rule that raises one play flag on the feedback entity for the entities its trigger gathered and its filter
// keeps. A flag set twice in a frame plays once.
class FeedbackRule : public ReactiveSystem<GameEntity> {
protected:
    FeedbackRule(GameContext& game, std::vector<Trigger> triggers, int flag)
        : ReactiveSystem(game, std::move(triggers)),
          flag_(flag),
          feedbacks_(game.GetGroup(GameMatcher::FeedbacksCollection)) {}

    void Execute(Entities) override {
        for (GameEntity e : Members(context(), feedbacks_, buffer_))
            context().SetFlag(e.id(), flag_, true);
    }

private:
    int flag_;
    Group& feedbacks_;
    std::vector<GameEntity> buffer_;
};

class PlayerTakeDamageFeedbackSystem final : public FeedbackRule {
public:
    explicit PlayerTakeDamageFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::HitHighlight.Added()}, GameComponentsLookup::FeedbackPlayerTakeDamage) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
};

class PlayerDiedFeedbackSystem final : public FeedbackRule {
public:
    explicit PlayerDiedFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Death.Added()}, GameComponentsLookup::FeedbackPlayerDied) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
};

class PlayerChargeAttackSystem final : public FeedbackRule {
public:
    explicit PlayerChargeAttackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::BattleStart.Added()}, GameComponentsLookup::FeedbackPlayerChargeAttack) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class TntExplosionFeedbackSystem final : public FeedbackRule {
public:
    explicit TntExplosionFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::NuclearExplosion.Added()}, GameComponentsLookup::FeedbackTNTExplosion) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class ElytraExplosionFeedbackSystem final : public FeedbackRule {
public:
    explicit ElytraExplosionFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::ElytraShowExplosionRequest.Added()},
                       GameComponentsLookup::FeedbackElytraExplosionDied) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class DragonSpawnFeedbackSystem final : public FeedbackRule {
public:
    explicit DragonSpawnFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::SpawnDragon.Added()}, GameComponentsLookup::FeedbackDragonSpawn) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class DragonAttackFeedbackSystem final : public FeedbackRule {
public:
    explicit DragonAttackFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartAttack.Added()}, GameComponentsLookup::FeedbackDragonAttack) {}

private:
    bool Filter(GameEntity e) const override { return e.isDragon(); }
};

class UnitsStartAttackFeedbackSystem final : public FeedbackRule {
public:
    explicit UnitsStartAttackFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartAttack.Added()}, GameComponentsLookup::FeedbackUnitStartAttack) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return (e.isPlayer() && !Warden(e)) || (e.isBot() && e.isWarrior()) || (e.isEnemy() && e.isWarrior());
    }
};

class BuildingPurchasedFeedbackSystem final : public FeedbackRule {
public:
    explicit BuildingPurchasedFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::BuildPurchased.Added()}, GameComponentsLookup::FeedbackBuildingPurchased) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.hasBuildPurchased() && e.buildPurchased().value &&
               (e.isBotSpawnPoint() || e.isGolemSpawnBuilding() || e.isArmoury());
    }
};

class BigMagicSwordFeedbackSystem final : public FeedbackRule {
public:
    explicit BigMagicSwordFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartAttack.Added()},
                       GameComponentsLookup::FeedbackPlayerAttackWithMagicSword) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isPlayer() && e.hasMeleWeaponBuffActive() && e.meleWeaponBuffActive().value;
    }
};

class PlayerMovementFeedbackSystem final : public FeedbackRule {
public:
    explicit PlayerMovementFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Velocity.Added()}, GameComponentsLookup::FeedbackPlayerWalkSound) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isPlayer() && !Warden(e) && e.hasVelocity() && glm::length(e.velocity().value) >= kWalkSpeed;
    }
};

class GettingUpgradeFeedbackSystem final : public FeedbackRule {
public:
    explicit GettingUpgradeFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::BuffLevel.Added()}, GameComponentsLookup::FeedbackRecivedUpgrade) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isTraderBuffButton() && e.hasTraderBuffButtonActive() && e.traderBuffButtonActive().value;
    }
};

class RescueVillagerFeedbackSystem final : public FeedbackRule {
public:
    explicit RescueVillagerFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::FreeVillager.Added()}, GameComponentsLookup::FeedbackRescueVillager) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isVillager() && !e.isLockedVillager();
    }
};

class ElytraActiveFeedbackSystem final : public FeedbackRule {
public:
    explicit ElytraActiveFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::ElytraActive.Added()}, GameComponentsLookup::FeedbackElytraActive) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isElytraAirport() && e.hasElytraActive() && e.elytraActive().value;
    }
};

class ClickOnAdvButtonWardenDungeonFeedbackSystem final : public FeedbackRule {
public:
    explicit ClickOnAdvButtonWardenDungeonFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()},
                       GameComponentsLookup::FeedbackClickOnAdvButton) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isWardenDungeonButton() && e.hasWardenDungeonActive() && e.wardenDungeonActive().value;
    }
};

class LevelUpFeedbackSystem final : public FeedbackRule {
public:
    explicit LevelUpFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::PlayerLevelUp.Added()}, GameComponentsLookup::FeedbackLevelUp) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class LevelCompletedFeedbackSystem final : public FeedbackRule {
public:
    explicit LevelCompletedFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::CapturedWinnerFlag.Added()}, GameComponentsLookup::FeedbackLevelComplete) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class ChestOpenFeedbackSystem final : public FeedbackRule {
public:
    explicit ChestOpenFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Open.Added()}, GameComponentsLookup::FeedbackChestOpen) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return !e.isChestIsEmpty() && ((e.isChestMoney() && e.isStack()) || e.isChestSkin());
    }
};

class ZombieAndWitchDeathFeedbackSystem final : public FeedbackRule {
public:
    explicit ZombieAndWitchDeathFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Alive.Removed()}, GameComponentsLookup::FeedbackZombieAndWitchDeathSound) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && ((e.isEnemy() && e.isWarrior()) || e.isWitch());
    }
};

class TraderSoundFeedbackSystem final : public FeedbackRule {
public:
    explicit TraderSoundFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::TraderActive.Added()}, GameComponentsLookup::FeedbackTraderSound) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isTrader() && e.hasTraderActive() && e.traderActive().value;
    }
};

class TNTFlySoundFeedbackSystem final : public FeedbackRule {
public:
    explicit TNTFlySoundFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartLaunch.Added(), GameMatcher::TimerActionPreparedFinish.Added()},
                       GameComponentsLookup::FeedbackTNTFly) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher(); }
};

class AttackButtonPulsingFeedbackSystem final : public FeedbackRule {
public:
    explicit AttackButtonPulsingFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::PlayerInsideDetectionArea.Added()},
                       GameComponentsLookup::FeedbackAttackButtonPulsing) {}

private:
    bool Filter(GameEntity e) const override { return e.isStartAttackPoint(); }
};

class PiglinsDieFeedbackSystem final : public FeedbackRule {
public:
    explicit PiglinsDieFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Alive.Removed()}, GameComponentsLookup::FeedbackPiglinsDie) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isBot() && e.isWarrior();
    }
};

class GolemFallFeedbackSystem final : public FeedbackRule {
public:
    explicit GolemFallFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Death.Added()}, GameComponentsLookup::FeedbackGolemFall) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isBot() && e.isIronGolem();
    }
};

class EndermanFallFeedbackSystem final : public FeedbackRule {
public:
    explicit EndermanFallFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Death.Added()}, GameComponentsLookup::FeedbackEndermanFall) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isEnemy() && e.isEnderman();
    }
};

class SpidersDieFeedbackSystem final : public FeedbackRule {
public:
    explicit SpidersDieFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Death.Added()}, GameComponentsLookup::FeedbackSpiderDie) {}

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isEnemy() && e.isSpidy();
    }
};

class PiglinsSpawnFeedbackSystem final : public FeedbackRule {
public:
    explicit PiglinsSpawnFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::BotSpawnPointSpawnBot.Added()}, GameComponentsLookup::FeedbackPiglinsSpawn) {
    }

private:
    bool Filter(GameEntity e) const override {
        [[maybe_unused]] GameContext& game = context();
        return Started(game) && e.isBotSpawnPoint() && e.hasSpawnPoint();
    }
};

class WardenSpawnFeedbackSystem final : public FeedbackRule {
public:
    explicit WardenSpawnFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartTransformToWarden.Added()}, GameComponentsLookup::FeedbackWardenSpawn) {
    }

private:
    bool Filter(GameEntity) const override { return true; }
};

class WardenDespawnFeedbackSystem final : public FeedbackRule {
public:
    explicit WardenDespawnFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartTransformToPlayer.Added()},
                       GameComponentsLookup::FeedbackWardenDespawn) {}

private:
    bool Filter(GameEntity) const override { return true; }
};

class WardenMovementFeedbackSystem final : public FeedbackRule {
public:
    explicit WardenMovementFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::Velocity.Added()}, GameComponentsLookup::FeedbackWardenMovement) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer() && Warden(e); }
};

class WardenAttackFeedbackSystem final : public FeedbackRule {
public:
    explicit WardenAttackFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StartAttack.Added()}, GameComponentsLookup::FeedbackWardenAttack) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer() && Warden(e); }
};

class AnimalLionAttackFeedbackSystem final : public FeedbackRule {
public:
    explicit AnimalLionAttackFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::AnimalAttacking.Added()}, GameComponentsLookup::FeedbackAnimalLionAttack) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.hasAnimalEffectType() && e.animalEffectType().value == AnimalEffectType::Warrior;
    }
};

class AnimalWolfCollectFeedbackSystem final : public FeedbackRule {
public:
    explicit AnimalWolfCollectFeedbackSystem(GameContext& game)
        : FeedbackRule(game, {GameMatcher::StackedAnimalMoney.Added()},
                       GameComponentsLookup::FeedbackAnimalWolfCollect) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney(); }
};

// A companion's idle sound, by species; the open shop panel, combat and a level not yet started keep it quiet.
class AnimalPlaySoundFeedbackSystem final : public ReactiveSystem<GameEntity> {
public:
    AnimalPlaySoundFeedbackSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::AnimalPlaySound.Added()),
          ui_(ui),
          shop_(ui.GetGroup(
              Matcher::MakeAllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::VendorUIActivity}))),
          feedbacks_(game.GetGroup(GameMatcher::FeedbacksCollection)) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.hasAnimalPlaySound() && Started(context()) && !e.isCombatMode();
    }
    void Execute(Entities animals) override {
        UiEntity shop = engine::ecs::FirstMember(ui_, shop_);
        if (!shop.null() && shop.vendorUIActivity().Value)
            return;
        for (GameEntity animal : animals) {
            const int flag = FlagOf(animal.animalPlaySound().value);
            if (flag < 0)
                continue;
            for (GameEntity e : Members(context(), feedbacks_, buffer_))
                context().SetFlag(e.id(), flag, true);
        }
    }
    static int FlagOf(AnimalSpecies species) {
        switch (species) {
            case AnimalSpecies::chicken:
                return GameComponentsLookup::FeedbackAnimalChickenSound;
            case AnimalSpecies::sheep:
                return GameComponentsLookup::FeedbackAnimalSheepSound;
            case AnimalSpecies::wolf:
                return GameComponentsLookup::FeedbackAnimalWolfSound;
            case AnimalSpecies::tiger:
                return GameComponentsLookup::FeedbackAnimalTigerSound;
            case AnimalSpecies::lion:
                return GameComponentsLookup::FeedbackAnimalLionSound;
            default:
                return -1;  // the rabbit and no species make no sound
        }
    }
    UiContext& ui_;
    Group& shop_;
    Group& feedbacks_;
    std::vector<GameEntity> buffer_;
};

}  // namespace

FeedbacksSystems::FeedbacksSystems(GameContext& game, UiContext& ui, engine::World& world,
                                   const engine::FrameClock& clock, const FeedbacksConfig& config) {
    Add<FeedbacksInitializeSystem>(game, world);
    Add<MoneyPickupFeedbackReactSystem>(game);
    Add<MoneyPickupFeedbackRequestSystem>(game, clock, config);
    Add<MoneySpendFeedbackSystem>(game, clock, config);
    Add<MoneyUiSpendFeedbackSystem>(ui, game, clock);
    Add<FeedbackDelayHandlingSystem>(game, clock);
    Add<FeedbackFatigueDurationHandlingSystem>(game, clock);
    Add<PlayerTakeDamageFeedbackSystem>(game);
    Add<PlayerDiedFeedbackSystem>(game);
    Add<PlayerChargeAttackSystem>(game);
    Add<TntExplosionFeedbackSystem>(game);
    Add<ElytraExplosionFeedbackSystem>(game);
    Add<DragonSpawnFeedbackSystem>(game);
    Add<DragonAttackFeedbackSystem>(game);
    Add<UnitsStartAttackFeedbackSystem>(game);
    Add<BuildingPurchasedFeedbackSystem>(game);
    Add<BigMagicSwordFeedbackSystem>(game);
    Add<PlayerMovementFeedbackSystem>(game);
    Add<GettingUpgradeFeedbackSystem>(game);
    Add<RescueVillagerFeedbackSystem>(game);
    Add<ElytraActiveFeedbackSystem>(game);
    Add<ClickOnAdvButtonWardenDungeonFeedbackSystem>(game);
    Add<LevelUpFeedbackSystem>(game);
    Add<LevelCompletedFeedbackSystem>(game);
    Add<ChestOpenFeedbackSystem>(game);
    Add<ZombieAndWitchDeathFeedbackSystem>(game);
    Add<TraderSoundFeedbackSystem>(game);
    Add<TNTFlySoundFeedbackSystem>(game);
    Add<AttackButtonPulsingFeedbackSystem>(game);
    Add<PiglinsDieFeedbackSystem>(game);
    Add<GolemFallFeedbackSystem>(game);
    Add<EndermanFallFeedbackSystem>(game);
    Add<SpidersDieFeedbackSystem>(game);
    Add<PiglinsSpawnFeedbackSystem>(game);
    Add<WardenSpawnFeedbackSystem>(game);
    Add<WardenDespawnFeedbackSystem>(game);
    Add<WardenMovementFeedbackSystem>(game);
    Add<WardenAttackFeedbackSystem>(game);
    Add<AnimalLionAttackFeedbackSystem>(game);
    Add<AnimalWolfCollectFeedbackSystem>(game);
    Add<AnimalPlaySoundFeedbackSystem>(game, ui);
}
