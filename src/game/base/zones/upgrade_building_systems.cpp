/*
 * Carries an upgrade zone from payment to a higher building level and keeps its open, active and
 * lock flags up to date. When the paid amount equals the price, the zone's step goes up and a
 * purchase is flagged; the zone's view answers by loading the next price, emptying the payment and
 * creating a level-up request, which is used here to raise the building's level. Zone and building
 * are separate entities tied by the building's hash code. The systems call each other only through
 * components, so a write in one is what wakes the next.
 */
#include "game/base/zones/upgrade_building_systems.h"

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/zones/upgrade_zone_view.h"

namespace {

// Gives null for a zone without a transform, so callers must test the result.
UpgradeZoneView* ViewOf(GameEntity zone) {
    engine::SceneTransform* t = TransformOf(zone);
    return t != nullptr ? t->object().GetBehaviour<UpgradeZoneView>() : nullptr;
}

// A restored building keeps its saved upgrade level; its zones take the step that level stands at before their
// saved payment is compared with a price, or they would stay shut for the rest of the level.
class UpgradeZoneStepAfterLoadReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit UpgradeZoneStepAfterLoadReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()), game_(game) {}

private:
    // The level and hash code are read without a check in Execute, so buildings lacking either are
    // dropped here.
    bool Filter(GameEntity e) const override { return e.isBuild() && e.hasBuildUpgradeLevel() && e.hasHashCode(); }
    void Execute(GameEntities buildings) override {
        for (GameEntity building : buildings) {
            const int level = building.buildUpgradeLevel().value;
            for (GameEntity zone : Members(game_, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone,
                                                                      GameMatcher::HashCodeBuildingToUpgrade}))) {
                if (zone.hashCodeBuildingToUpgrade().value != building.hashCode().value)
                    continue;
                UpgradeZoneView* view = ViewOf(zone);
                // A zone already on the building's level has the right price and hero level, so it
                // is left untouched.
                if (view == nullptr || level == zone.upgradeCurrentLevel().value)
                    continue;
                // Step, price and needed hero level move together. PriceOfStep and LevelOfStep
                // clamp, so a building at its top level, say 3 with three prices, gets the last
                // entry and not an index past the end. Writing PlayerLevelForActive also wakes
                // CheckActiveUpgradeReactiveSystem, which works out Active for the restored step.
                zone.ReplaceUpgradeCurrentLevel(level);
                zone.ReplaceUpgradePrice(view->PriceOfStep(level));
                zone.ReplacePlayerLevelForActive(view->LevelOfStep(level));
            }
        }
    }
    GameContext& game_;
};

class PlayerInsideUpgradeZoneReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideUpgradeZoneReactiveSystem(GameContext& game)
        : ReactiveSystem(game,
                         {GameMatcher::TimerMoveCurrencyStart.Added(), GameMatcher::TimerActionPreparedFinish.Added()}),
          game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        // A zone whose payment already equals its price starts no further coin tick.
        return e.isBuildUpgradeZone() && e.hasAvailableUpgrade() && e.availableUpgrade().value &&
               e.currentCurrency().value != e.upgradePrice().value;
    }
    void Execute(GameEntities) override {
        // The triggering zone only gives the signal; the timer goes on the hero. Heroes that
        // already have one are left out, so a running countdown is neither added twice nor set
        // back to 0.2.
        for (GameEntity hero :
             Members(game_, GameMatcher::AllOf({GameMatcher::Player}).NoneOf({GameMatcher::TimerMoveCurrency})))
            hero.AddTimerMoveCurrency(0.2f);
    }
    GameContext& game_;
};

// At most one zone completes its step a frame.
class CheckCurrentCurrencyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckCurrentCurrencyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CurrentCurrency.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isBuildUpgradeZone() && e.hasUpgradePrice(); }
    void Execute(GameEntities zones) override {
        for (GameEntity zone : zones) {
            // The test is for equality, which fits a payment that grows coin by coin: with a price
            // of 50, 49 does nothing and 50 completes the step.
            if (zone.currentCurrency().value != zone.upgradePrice().value)
                continue;
            // The step must go up before the purchase is flagged, because the view uses the new
            // step as its index: after paying step 0 it reads the price at index 1.
            zone.ReplaceUpgradeCurrentLevel(zone.upgradeCurrentLevel().value + 1);
            zone.requestUpgradePurchase(true);
            return;
        }
    }
};

// Works out again for each building and its zones whether the zone is open. The entities that woke
// it are ignored, since a change of hero level, for instance, can affect zones of many buildings.
class AvailableUpgredZoneReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AvailableUpgredZoneReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::BuildUpgradeLevel.Added(), GameMatcher::BuildPurchased.Added(),
                                GameMatcher::Active.Added(), GameMatcher::UserDataPlayerLevel.Added(),
                                GameMatcher::BuildHide.Added(), GameMatcher::BuildMaxLevel.Added()}),
          game_(game) {}

private:
    void Execute(GameEntities) override {
        const auto zones =
            Members(game_, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::HashCodeBuildingToUpgrade}));
        for (GameEntity building : Members(game_, GameMatcher::Build)) {
            if (!building.hasHashCode())
                continue;
            for (GameEntity zone : zones) {
                if (zone.hashCodeBuildingToUpgrade().value != building.hashCode().value)
                    continue;
                // The zone takes over the building's spawn index; UpgradeZoneLockShowReactSystem
                // later uses its presence to choose which buildings to compare the zone with.
                if (building.hasUnitSpawnBuildIndex())
                    zone.ReplaceIndex(building.unitSpawnBuildIndex().value);
                // A building without BuildHide counts as hidden, so its zones stay shut until that
                // component exists.
                const bool shown = building.hasBuildHide() && !building.buildHide().value;
                const bool bought = base_buildings::Bought(building);
                const bool top = building.hasBuildMaxLevel() && building.buildMaxLevel().value;
                const int level = building.hasBuildUpgradeLevel() ? building.buildUpgradeLevel().value : 0;
                const bool open = zone.availableUpgrade().value;
                // The zone's step runs ahead of the building for a moment after a payment: step 1
                // against level 0 gives false and shuts the zone. Once the request has raised the
                // building to 1 the two match again and the zone can reopen.
                const bool should = shown && bought && !top && zone.upgradeCurrentLevel().value == level &&
                                    base_buildings::Unlocked(zone);
                // An open zone that should stay open is not written, so its listeners are not
                // woken for nothing. A closed zone that merely has the wrong step or is locked is
                // also left alone, while a hidden, unbought or topped-out building writes false
                // each time.
                if (!open && should)
                    zone.ReplaceAvailableUpgrade(true);
                else if (!shown || !bought || top || (open && !should))
                    zone.ReplaceAvailableUpgrade(false);
            }
        }
    }
    GameContext& game_;
};

// Takes a level-up request made by UpgradeZoneView::OnUpgradePurchase and adds one to the building
// it names.
class PurchaseUpgradeReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PurchaseUpgradeReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildLevelUp.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.requestBuildLevelUp() && e.hasRequestHashCode(); }
    void Execute(GameEntities requests) override {
        GameEntity request = requests.front();
        GameEntity building = GetEntityWithHashCode(game_, request.requestHashCode().value);
        // The hash code may match no entity or one that is not a building; the level is then left
        // alone, but the request is still destroyed. A building without a level counts as 0 and
        // becomes 1.
        if (!building.null() && building.isBuild())
            building.ReplaceBuildUpgradeLevel(
                (building.hasBuildUpgradeLevel() ? building.buildUpgradeLevel().value : 0) + 1);
        request.Destroy();
    }
    GameContext& game_;
};

class CheckActiveUpgradeReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckActiveUpgradeReactiveSystem(GameContext& game)
        : ReactiveSystem(game,
                         {GameMatcher::CheckActiveUpgradeZone.Added(), GameMatcher::PlayerLevelForActive.Added()}),
          game_(game) {}

private:
    // On a bonus level zones are passed over and keep the Active value they had.
    bool Filter(GameEntity e) const override { return e.isBuildUpgradeZone() && !OnBonusLevel(game_); }
    void Execute(GameEntities zones) override {
        const int level = HeroLevel(game_);
        for (GameEntity zone : zones) {
            // Reaching the level is enough: a step that needs level 5 is inactive for a hero at 4
            // and active at 5 or above.
            zone.ReplaceActive(level >= zone.playerLevelForActive().value);
            // The flag is taken down after use so that setting it again counts as a new addition
            // and wakes this system.
            zone.requestCheckActiveUpgradeZone(false);
        }
    }
    GameContext& game_;
};

// A zone's lock board shows while its next step opens at exactly the next hero level and its building is bought.
class UpgradeZoneLockShowReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit UpgradeZoneLockShowReactSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLevelNumber.Added(),
                                GameMatcher::BuildPurchase.Added()}),
          game_(game) {}

private:
    void Execute(GameEntities entities) override {
        GameEntity profile = game_.userDataEntity();
        const int l = HeroLevel(game_);
        const int m =
            profile.hasUserDataMaxPlayerLevelOnGameLevel() ? profile.userDataMaxPlayerLevelOnGameLevel().value : 0;
        const std::vector<GameEntity> bought = BoughtBuildings(GameMatcher::UnitSpawnBuildIndex);
        const std::vector<GameEntity> armouries = BoughtBuildings(GameMatcher::Armoury);
        for (size_t i = 0; i < entities.size(); ++i) {
            for (GameEntity zone :
                 Members(game_, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::PlayerLevelForActive,
                                                    GameMatcher::HashCodeBuildingToUpgrade}))) {
                // With the hero at 3, a zone that needs 4 qualifies and one that needs 5 does not.
                // When the hero is already at the maximum for this game level (l equals m), no
                // zone does.
                const bool next = l != m && zone.playerLevelForActive().value - l == 1;
                if (zone.hasIndex()) {
                    for (GameEntity building : bought) {
                        // The break keeps the match: without it the next building in the list
                        // would write false over the true. With no bought building the loop does
                        // not run and the flag keeps its last value.
                        if (next && building.hashCode().value == zone.hashCodeBuildingToUpgrade().value) {
                            zone.ReplaceUpgradeZoneLockShow(true);
                            break;
                        }
                        zone.ReplaceUpgradeZoneLockShow(false);
                    }
                } else {
                    // A zone that was never given a spawn index is compared with the bought
                    // armouries instead.
                    for (GameEntity armoury : armouries)
                        zone.ReplaceUpgradeZoneLockShow(next && armoury.hashCode().value ==
                                                                    zone.hashCodeBuildingToUpgrade().value);
                }
            }
        }
    }
    // The bought buildings of one kind, each asked as every rule asks it.
    std::vector<GameEntity> BoughtBuildings(const engine::ecs::SlotMatcher& kind) {
        std::vector<GameEntity> out;
        // Carrying BuildPurchased is not enough, Bought has the final say. HashCode is part of the
        // match because the caller reads it without a check.
        for (GameEntity b : Members(game_, GameMatcher::AllOf({GameMatcher::Build, kind, GameMatcher::HashCode,
                                                               GameMatcher::BuildPurchased})))
            if (base_buildings::Bought(b))
                out.push_back(b);
        return out;
    }
    GameContext& game_;
};

}  // namespace

// The load step is added ahead of the payment check, so that a restored zone has its proper price
// before its saved payment is compared with it.
UpgradeBuildingSystems::UpgradeBuildingSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<UpgradeZoneStepAfterLoadReactiveSystem>(game);
    Add<PlayerInsideUpgradeZoneReactiveSystem>(game);
    Add<CheckCurrentCurrencyReactiveSystem>(game);
    Add<AvailableUpgredZoneReactiveSystem>(game);
    Add<PurchaseUpgradeReactiveSystem>(game);
    Add<CheckActiveUpgradeReactiveSystem>(game);
    Add<UpgradeZoneLockShowReactSystem>(game);
}
