/*
 * Steers the arrow that guides the hero around the base. The scene's arrows get their entities
 * once a player exists; one system then marks the building or upgrade zone to buy next, and a
 * per-frame system reads that mark with the rest of the game state to choose a target. Far from
 * the target it places and turns the arrow at the hero; close by it creates a request entity, and
 * the last system answers by hiding the arrow. The systems share no objects and speak only through
 * components, chiefly HighestPriority, ArrowPointerEnabled and the request.
 */
#include "game/levels/tutorial/base_arrow_systems.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/common/current_game.h"
#include "core/common/set_active.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/core/rotation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/tutorial/arrow_pointer_views.h"
#include "game/levels/tutorial/tutorial_support.h"

namespace tutorial {
namespace {

using engine::ecs::Matcher;

// 180 divided by pi, for turning the result of atan2 into the degrees the rotation helper takes.
constexpr float kDegreesPerRadian = 57.29578f;

// Waits for the player entity before giving the scene's base arrows their entities, then
// subscribes each view to the bobbing event, which the shared Link does not do.
class ArrowPointerForBaseInitializeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ArrowPointerForBaseInitializeSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::Player.Added()), game_(game), world_(world) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
    void Execute(GameEntities) override {
        std::vector<ArrowPointerForBaseView*> views;
        world_.FindBehaviours(views, true);
        for (ArrowPointerForBaseView* view : views) {
            // A player can be added more than once; a view that already has its entity must not
            // get a second one.
            if (view->linked())
                continue;
            view->Link(game_).AddVerticalShowOnBaseArrowListener(*view);
        }
    }
    GameContext& game_;
    engine::World& world_;
};

// An arrow that points at the base; with `placed`, one that has its distance, offset and place as well.
bool IsBaseArrow(GameEntity arrow, bool placed) {
    // The type is read without a has-check, so pass only entities that carry ArrowPointerType, as
    // those from ArrowMatcher do. The distance, offset and transform are checked because the
    // per-frame system reads them directly.
    return arrow.arrowPointerType().value == ArrowType::Base &&
           (!placed || (arrow.hasArrowPointerDistance() && arrow.hasArrowPointerOffset() && arrow.hasTransform()));
}

auto ArrowMatcher() {
    return GameMatcher::AllOf({GameMatcher::ArrowPointer, GameMatcher::ArrowPointerType});
}

// Switches the base arrows on whether a target point appeared or went away. ArrowPointerEnabled is
// also a trigger of the next system, so this leads to a new choice of purchase too.
class EnableOrDisableTargetPointForBuildReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnableOrDisableTargetPointForBuildReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TargetPoint.AddedOrRemoved()), arrows_(game, ArrowMatcher()) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity arrow : Members(arrows_))
            if (IsBaseArrow(arrow, false))
                arrow.ReplaceArrowPointerEnabled(true);
    }
    GameGroup arrows_;
};

// The next purchase: what is already partly paid first, then what the silver in hand pays exactly, then the cheapest.
class SetBuildForTargetPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The choice is made again when a pointer is enabled, when silver or gold changes, or when the
    // player is restored. Candidates are hidden, active buildings with a priority and active
    // upgrade zones.
    explicit SetBuildForTargetPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::ArrowPointerEnabled.Added(), GameMatcher::UserDataSilver.Added(),
                                GameMatcher::UserDataGold.Added(), GameMatcher::PlayerRestoreInitialState.Added()}),
          game_(game),
          buildings_(game, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::BuildHide, GameMatcher::Active,
                                               GameMatcher::BuildPriority})),
          zones_(game, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Active})) {}

private:
    void Execute(GameEntities collected) override {
        const auto buildings = Members(buildings_);
        const auto zones = Members(zones_);
        // Before the game has started no building may keep the mark, whatever triggered the run.
        if (!GameStarted(game_)) {
            for (GameEntity building : buildings)
                building.isHighestPriority(false);
            return;
        }
        for (GameEntity e : collected) {
            // Only entities that are pointers of another kind are passed over. The profile and
            // player entities that also trigger this system have no pointer type and go on to the
            // choice.
            if (e.hasArrowPointerType() && e.arrowPointerType().value != ArrowType::Base)
                continue;
            GameEntity profile = game_.userDataEntity();
            const int silver = !profile.null() && profile.hasUserDataSilver() ? profile.userDataSilver().value : 0;
            // A missing profile counts as no silver. The marks then stay as they were, which does
            // not mislead the arrow, since PriorityRule follows a marked purchase only with at
            // least 1 silver.
            if (silver == 0)
                return;
            GameEntity chosen = Choose(buildings, zones, silver);
            // Every candidate is written, not just the chosen one, so at most one building or zone
            // holds the mark afterwards. When Choose finds nothing, its null entity equals no
            // member and all marks are cleared.
            for (GameEntity building : buildings)
                building.isHighestPriority(building == chosen);
            for (GameEntity zone : zones)
                zone.isHighestPriority(zone == chosen);
        }
    }

    // These helpers read a missing component as zero or closed, so a building nobody has paid into
    // counts as unpaid rather than failing on the read.
    static int Paid(GameEntity e) { return e.hasCurrentCurrency() ? e.currentCurrency().value : 0; }
    static int Price(GameEntity e) { return e.hasBuildPrice() ? e.buildPrice().value : 0; }
    static bool Open(GameEntity z) { return z.hasAvailableUpgrade() && z.availableUpgrade().value; }
    static int UpgradeCost(GameEntity z) { return z.hasUpgradePrice() ? z.upgradePrice().value : 0; }

    // Three pairs of passes, each trying buildings before zones, and the first hit wins. With 50
    // silver and unpaid buildings at 30 and 50, the exact match at 50 is taken; with 40 silver it
    // is the one at 30. Because buildings go first in every pair, an unpaid building at 200 still
    // beats a zone at 20 when neither price matches the silver.
    static GameEntity Choose(const engine::ecs::MemberList<GameEntity>& buildings,
                             const engine::ecs::MemberList<GameEntity>& zones, int silver) {
        for (GameEntity b : buildings)
            if (Paid(b) > 0 && SetActiveOn(b) && !base_buildings::Bought(b))
                return b;
        // A zone has no Bought test: it is finished when the amount paid equals its cost, so 20 of
        // 30 qualifies here and 30 of 30 does not.
        for (GameEntity z : zones)
            if (Open(z) && Paid(z) >= 1 && Paid(z) != UpgradeCost(z))
                return z;
        for (GameEntity b : buildings)
            if (Price(b) == silver && SetActiveOn(b) && !base_buildings::Bought(b))
                return b;
        for (GameEntity z : zones)
            if (Open(z) && UpgradeCost(z) == silver && Paid(z) != UpgradeCost(z))
                return z;
        auto byPrice = buildings;
        // The sort is stable, so buildings of equal price keep the order the group gave them and
        // the choice does not flicker between them.
        std::stable_sort(byPrice.begin(), byPrice.end(),
                         [](GameEntity a, GameEntity b) { return Price(a) < Price(b); });
        for (GameEntity b : byPrice)
            if (!base_buildings::Bought(b) && SetActiveOn(b) && Paid(b) == 0 && Price(b) != silver)
                return b;
        auto byCost = zones;
        std::stable_sort(byCost.begin(), byCost.end(),
                         [](GameEntity a, GameEntity b) { return UpgradeCost(a) < UpgradeCost(b); });
        for (GameEntity z : byCost)
            if (Open(z) && Paid(z) == 0 && UpgradeCost(z) != silver)
                return z;
        return {};
    }

    GameContext& game_;
    GameGroup buildings_;
    GameGroup zones_;
};

// Decides every frame whether the base arrow shows and where it points. Gather collects the facts
// once, the two rules turn them into a target or a wish to hide, and Execute applies the result to
// the arrow entity.
class ArrowShowOnHighestPriorityBuildingSystem final : public engine::ecs::IExecuteSystem {
public:
    ArrowShowOnHighestPriorityBuildingSystem(GameContext& game, UiContext& ui) : game_(game), groups_(game, ui) {}

    void Execute() override {
        Facts f = Gather();
        if (f.hero.null())
            return;
        for (GameEntity arrow : Members(groups_.arrows)) {
            if (!IsBaseArrow(arrow, true))
                continue;
            // Stays empty when a rule wants the arrow shown but names no new goal; the arrow then
            // keeps aiming at lastTarget_.
            std::optional<engine::Vec3> target;
            bool hide = false;
            // Before the start, in combat, or with no enemy left, only a portal or flag may be
            // pointed at. The exception is a cleared level where all villagers are free, no flag
            // can be captured, no buff is bought and there is gold: it goes on to PriorityRule,
            // which can lead to the trader. An enabled tutorial pointer hides this arrow in every
            // state.
            if (!f.started)
                hide = !FlagRule(f, target) || f.tutorialPointer;
            else if (f.tutorialPointer)
                hide = true;
            else if (f.heroInCombat ||
                     (f.noEnemy && !(f.allVillagersFree && f.flag.null() && f.noBuffBought && f.gold != 0)))
                hide = !FlagRule(f, target);
            else
                hide = !PriorityRule(f, target);
            if (hide) {
                arrow.ReplaceArrowPointerEnabled(false);
                return;
            }
            if (target)
                lastTarget_ = *target;
            const engine::Vec3 hero = ScenePosition(f.hero);
            // Both sides are squared units: an arrow distance of 9 keeps the arrow visible until
            // the hero is within 3 units of the target.
            if (GameTools::GetSqrDistance(lastTarget_, hero) > arrow.arrowPointerDistance().value) {
                arrow.ReplacePosition(hero + arrow.arrowPointerOffset().value);
                // Taking x before z makes zero degrees face along +z: a target straight along +x
                // gives 90. Height is left out, so the arrow stays flat on the ground when the
                // target is higher or lower.
                const float yaw = std::atan2(lastTarget_.x - hero.x, lastTarget_.z - hero.z) * kDegreesPerRadian;
                arrow.ReplaceRotation(engine::QuatFromEulerDegrees({0.0f, yaw, 0.0f}));
                arrow.ReplaceArrowPointerEnabled(true);
            } else {
                // The arrow is not touched here; InitializeBaseArrowPointerSystem reacts to the
                // request and hides it. Once the hero moves out of range, the branch above enables
                // it again.
                game_.CreateEntity().isRequestVerticalPointerForHighestBuild(true);
            }
        }
    }

private:
    // The all... and no... flags start true and are cleared by the first counterexample, so an
    // empty group counts as done: with no upgrade zones, allUpgradesPaid holds.
    struct Facts {
        GameEntity hero, zone, attackPoint, nextPurchase, armoury, trader, flag, portal, pile, storage, skinTrader;
        bool started = false, tutorialPointer = false, heroInCombat = false;
        bool allBuilt = true, allUpgradesPaid = true, allVillagersFree = true, noEnemy = true, noBuffBought = true;
        int gold = 0, silver = 0, heroLevel = 0, heroCap = 0;
        bool lastStage = false;
        bool onBonusLevel = false;
    };

    // What the rules look at, found once: this rule runs every frame.
    struct Groups {
        using GM = GameMatcher;
        Groups(GameContext& game, UiContext& ui)
            : arrows(game, ArrowMatcher()),
              hero(game, GM::AllOf({GM::Player, GM::Transform})),
              zone(game, GM::AllOf({GM::PlayerUpgradeZone, GM::Transform})),
              attackPoint(game, GM::AllOf({GM::StartAttackPoint, GM::Transform})),
              nextPurchase(game, GM::AllOf({GM::HighestPriority}).AnyOf({GM::Build, GM::BuildUpgradeZone})),
              armoury(game, GM::AllOf({GM::Build, GM::Armoury})),
              trader(game, GM::AllOf({GM::Trader, GM::TraderActive})),
              flags(game, GM::AllOf({GM::WinnerFlag, GM::Transform})),
              pile(game, GM::AllOf({GM::Stack, GM::StarterMoney})),
              pointers(game, GM::AllOf({GM::ArrowPointerType, GM::Transform})),
              storage(game, GM::AllOf({GM::Storage, GM::Transform})),
              skinTrader(game,
                         GM::AllOf({GM::SkinTrader, GM::Transform, GM::SetActive, GM::SkinTraderReadyToOpenForArrow})),
              buildings(game, GM::AllOf({GM::Build, GM::BuildPurchased})),
              upgradeZones(game, GM::AllOf({GM::BuildUpgradeZone, GM::Active})),
              villagers(game, GM::AllOf({GM::Villager, GM::Transform})),
              enemies(game, GM::AllOf({GM::Enemy, GM::Alive})),
              buffButtons(ui, UiMatcher::AllOf({UiMatcher::UIVendorButton, UiMatcher::UiBuffPurchased})) {}
        GameGroup arrows, hero, zone, attackPoint, nextPurchase, armoury, trader, flags, pile, pointers, storage,
            skinTrader, buildings, upgradeZones, villagers, enemies;
        UiGroup buffButtons;
    };

    // Gives the first member that passes the test, or the first of all when no test is passed in.
    // An empty result is a null entity, which the rules check with null() before use.
    static GameEntity First(const GameGroup& group, const std::function<bool(GameEntity)>& ok = {}) {
        for (GameEntity e : Members(group))
            if (!ok || ok(e))
                return e;
        return {};
    }

    Facts Gather() {
        Facts f;
        f.started = GameStarted(game_);
        f.onBonusLevel = LevelTypeOf(game_) == LevelType::Bonus;
        f.hero = First(groups_.hero);
        f.zone = First(groups_.zone);
        f.attackPoint = First(groups_.attackPoint);
        f.nextPurchase = First(groups_.nextPurchase);
        // The armoury is a goal only while it is bought and running low: at most 9 of its resource
        // and at most 14 available weapons. A count of 10 or 15 already rules it out.
        f.armoury = First(groups_.armoury, [](GameEntity e) {
            return e.hasCurrentQuantityResource() && e.currentQuantityResource().value <= 9 &&
                   e.hasArmouryCurrentQuantityAvailableWeapon() &&
                   e.armouryCurrentQuantityAvailableWeapon().value <= 14 && base_buildings::Bought(e);
        });
        f.trader = First(groups_.trader, [](GameEntity e) { return e.traderActive().value; });
        // Flags and portals share one group and differ only in the value of ThisPortal. An entity
        // without that component is taken as neither.
        auto capturable = [](bool portal) {
            return [portal](GameEntity e) {
                return e.hasAvailableWinnerFlag() && e.availableWinnerFlag().value && e.hasThisPortal() &&
                       e.thisPortal().value == portal;
            };
        };
        f.flag = First(groups_.flags, capturable(false));
        f.portal = First(groups_.flags, capturable(true));
        f.pile = First(groups_.pile, [](GameEntity e) { return e.hasCount() && e.count().value > 0; });
        f.tutorialPointer = !First(groups_.pointers, [](GameEntity e) {
                                 const ArrowType t = e.arrowPointerType().value;
                                 return (t == ArrowType::TutorialHorizontal || t == ArrowType::TutorialVertical) &&
                                        e.hasArrowPointerEnabled() && e.arrowPointerEnabled().value;
                             }).null();
        f.storage = First(groups_.storage, [](GameEntity e) { return SetActiveOn(e); });
        f.skinTrader = First(groups_.skinTrader, [](GameEntity e) { return SetActiveOn(e); });
        for (GameEntity b : Members(groups_.buildings))
            if (SetActiveOn(b) && !base_buildings::Bought(b))
                f.allBuilt = false;
        // Only open zones count. One that lacks its paid amount or its price is treated as unpaid,
        // so missing data keeps allUpgradesPaid false.
        for (GameEntity z : Members(groups_.upgradeZones))
            if (z.hasAvailableUpgrade() && z.availableUpgrade().value &&
                (!z.hasCurrentCurrency() || !z.hasUpgradePrice() ||
                 z.currentCurrency().value != z.upgradePrice().value))
                f.allUpgradesPaid = false;
        for (GameEntity v : Members(groups_.villagers))
            if (!v.isFreeVillager())
                f.allVillagersFree = false;
        f.noEnemy = groups_.enemies.empty();
        const auto buttons = Members(groups_.buffButtons);
        for (UiEntity button : buttons)
            if (button.uiBuffPurchased().value)
                f.noBuffBought = false;
        f.heroInCombat = f.hero.isCombatMode();
        // Without a profile these values stay at zero, so the rules see a hero with no money whose
        // level equals the cap.
        if (GameEntity p = game_.userDataEntity(); !p.null()) {
            f.gold = p.hasUserDataGold() ? p.userDataGold().value : 0;
            f.silver = p.hasUserDataSilver() ? p.userDataSilver().value : 0;
            f.heroLevel = HeroLevel(game_);
            f.heroCap = p.hasUserDataMaxPlayerLevelOnGameLevel() ? p.userDataMaxPlayerLevelOnGameLevel().value : 0;
            f.lastStage = p.hasUserDataLastStageOfLevel() && p.userDataLastStageOfLevel().value;
        }
        return f;
    }

    // The portal, else the flag; false when there is neither.
    static bool FlagRule(const Facts& f, std::optional<engine::Vec3>& target) {
        if (!f.portal.null())
            target = ScenePosition(f.portal);
        else if (!f.flag.null())
            target = ScenePosition(f.flag);
        else
            return false;
        return true;
    }

    // False when the arrow should hide. Every goal of this rule stands in the camp, which a bonus level leaves
    // behind, its pile and pad hidden and its buildings out of reach: there the arrow would lead out of the level.
    static bool PriorityRule(const Facts& f, std::optional<engine::Vec3>& target) {
        // The branches below run in order of priority and the first that fits wins, so moving one
        // changes what the arrow prefers.
        if (f.onBonusLevel)
            return false;
        if (f.noEnemy && !f.flag.null() && !f.lastStage) {
            target = ScenePosition(f.flag);
        } else if (!f.skinTrader.null()) {
            target = ScenePosition(f.skinTrader);
        } else if (!f.zone.null() && f.gold != 0 && f.heroLevel != f.heroCap) {
            // The upgrade zone is worth a visit only with gold in hand and while the hero's level
            // differs from the cap for this level.
            target = ScenePosition(f.zone);
        } else if (!f.pile.null()) {
            target = ScenePosition(f.pile);
        } else if (!f.storage.null() && StorageWants(f)) {
            target = ScenePosition(f.storage);
        } else if (f.noEnemy) {
            // Once no enemy is left this branch ends the search even if the trader does not
            // qualify. The purchase, the armoury and the attack point below are therefore goals
            // only while enemies live.
            if (!f.trader.null() && f.gold > 0 && f.noBuffBought)
                target = ScenePosition(f.trader);
        } else if (!f.nextPurchase.null() && f.silver >= 1) {
            target = ScenePosition(f.nextPurchase);
        } else if (!f.armoury.null() && f.armoury.hasBounds() && f.silver != 0) {
            // Aims at the middle of the building's bounds instead of its transform position, hence
            // the check for bounds above.
            target = f.armoury.bounds().value.center;
        } else if (!f.attackPoint.null() && f.flag.null() &&
                   ((f.allBuilt && f.allUpgradesPaid) || f.heroLevel == f.heroCap || (f.silver == 0 && f.gold == 0))) {
            // The hero is sent to attack when nothing is left to buy or upgrade, when the level
            // cap is reached, or when both silver and gold are zero, and only while no flag can be
            // captured.
            target = ScenePosition(f.attackPoint);
        }
        // True even if no branch set a target: the arrow stays visible and keeps its previous
        // goal.
        return true;
    }

    static bool StorageWants(const Facts& f) {
        const GameEntity s = f.storage;
        const int items = s.hasStorageItemCount() ? s.storageItemCount().value : 0;
        const int max = s.hasStorageMaxCount() ? s.storageMaxCount().value : 0;
        // Missing counts read as 0 of 0, which looks full and wants nothing. Otherwise the storage
        // must wait until all buildings and upgrades are paid, or until the last stage has no
        // enemies left.
        return items != max && f.silver >= 1 && ((f.allBuilt && f.allUpgradesPaid) || (f.noEnemy && f.lastStage));
    }

    GameContext& game_;
    Groups groups_;
    // Remembered between frames for the cases where a rule names no goal. Until a first target is
    // found it is the world origin.
    engine::Vec3 lastTarget_{0.0f};
};

// The hero reached what the base arrow points at.
class InitializeBaseArrowPointerSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit InitializeBaseArrowPointerSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RequestVerticalPointerForHighestBuild.Added()),
          arrows_(game, ArrowMatcher()) {}

private:
    // Ignores the request's content and hides every fully placed base arrow, since the request
    // does not say which arrow raised it.
    void Execute(GameEntities) override {
        for (GameEntity arrow : Members(arrows_))
            if (IsBaseArrow(arrow, true))
                arrow.ReplaceArrowPointerEnabled(false);
    }
    GameGroup arrows_;
};

}  // namespace
}  // namespace tutorial

// The order follows the data: arrows get entities, the next purchase is marked, the per-frame
// system reads the mark, and the last system answers the request that one may have made. Moving
// the last system ahead would make it miss requests made in the same pass.
BaseGuidanceArrowSystems::BaseGuidanceArrowSystems(Contexts& contexts, engine::World& world) {
    using namespace tutorial;
    Add<ArrowPointerForBaseInitializeSystem>(contexts.game, world);
    Add<EnableOrDisableTargetPointForBuildReactiveSystem>(contexts.game);
    Add<SetBuildForTargetPointReactiveSystem>(contexts.game);
    Add<ArrowShowOnHighestPriorityBuildingSystem>(contexts.game, contexts.ui);
    Add<InitializeBaseArrowPointerSystem>(contexts.game);
}
