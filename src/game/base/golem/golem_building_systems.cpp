/*
 * Runs the purchase chain of the golem buildings and opens the wait points that go with them. The
 * shared base_buildings systems handle the hero standing at a building and the buying at its
 * price; the systems here answer the BuildPurchased write. One readies the building with the next
 * index, another activates the wait areas with the same index, and that activation in turn shows
 * or hides a golem point. Buildings, areas and points are tied together by index alone, so the
 * numbering has to agree between them.
 */
#include "game/base/golem/golem_building_systems.h"

#include <algorithm>

#include "engine/ecs/members.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using engine::ecs::Matcher;

constexpr float kPurchaseTick = 0.1f;

bool IsGolemBuilding(GameEntity e) {
    return e.isGolemSpawnBuilding();
}

// Only the first golem building can be announced; the others' boards are only ever cleared. A purchase alone does
// not re-run the rule: it answers the profile's changes.
class GolemSpawnPointLockShowReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit GolemSpawnPointLockShowReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLevelNumber.Added(),
                                GameMatcher::BuildPurchased.Added()}),
          game_(game),
          firstBuilds_(game,
                       GameMatcher::AllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased})),
          golemBuildings_(game, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::GolemSpawnBuilding,
                                                    GameMatcher::UnitSpawnBuildIndex, GameMatcher::PlayerLevelForActive,
                                                    GameMatcher::GolemSpawnPointLockShow})) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData(); }
    void Execute(GameEntities) override {
        // Everything the rule needs is read afresh here, so the entity that triggered it does not
        // matter. While the facts are not known the boards keep what they show.
        const auto facts = base_buildings::ReadLockBoardFacts(game_, firstBuilds_);
        if (!facts.known)
            return;
        for (GameEntity building : Members(golemBuildings_)) {
            // The board is for the level just before the building becomes active. For a building
            // active from level 5, a hero at level 4 gives a difference of 1 and passes; levels 3
            // and 5 give 2 and 0 and clear the board. At the level cap it is cleared as well.
            if (facts.playerLevel == facts.levelCap || building.playerLevelForActive().value - facts.playerLevel != 1 ||
                !facts.firstBuildBought)
                building.ReplaceGolemSpawnPointLockShow(false);
            else if (building.unitSpawnBuildIndex().value <= 0)
                building.ReplaceGolemSpawnPointLockShow(true);
        }
    }

    GameContext& game_;
    GameGroup firstBuilds_;
    GameGroup golemBuildings_;
};

// Buying golem building i readies building i + 1, and releases it at once when it is held back but already active.
// The last building has no successor: its purchase readies nothing.
class GolemSpawnBuildingPurchaseReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit GolemSpawnBuildingPurchaseReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()),
          golemBuildings_(game,
                          GameMatcher::AllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::UnitSpawnBuildIndex})) {}

private:
    // The trigger answers a write of the component, so whether the building is really bought is
    // asked separately. The index test lets Execute read the index without a check.
    bool Filter(GameEntity e) const override {
        return IsGolemBuilding(e) && base_buildings::Bought(e) && e.hasUnitSpawnBuildIndex();
    }
    void Execute(GameEntities bought) override {
        for (GameEntity building : bought) {
            // Buying index 1 looks for index 2; when no building has that number the loop ends
            // without a write.
            const int next = building.unitSpawnBuildIndex().value + 1;
            for (GameEntity other : Members(golemBuildings_)) {
                if (other.unitSpawnBuildIndex().value != next)
                    continue;
                // The ready mark is set even if the building is still locked. In that case it
                // stays hidden here, and only the mark records that its predecessor was bought.
                other.ReplaceGolemSpawnBuildReadyForPurchase(true);
                if (base_buildings::HeldBack(other) && base_buildings::Unlocked(other))
                    other.ReplaceBuildHide(false);
                // One successor per purchase: if two buildings had the same index, only the first
                // member found would be readied.
                break;
            }
        }
    }

    GameGroup golemBuildings_;
};

// A bought golem building activates the golem wait area of its own index.
class CheckPurchasedGolemSpawnBuildingReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckPurchasedGolemSpawnBuildingReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()),
          areas_(game, GameMatcher::AllOf({GameMatcher::GolemWaitArea, GameMatcher::GolemWaitAreaIndex})) {}

private:
    bool Filter(GameEntity e) const override {
        return IsGolemBuilding(e) && base_buildings::Bought(e) && e.hasUnitSpawnBuildIndex();
    }
    void Execute(GameEntities bought) override {
        // There is no early exit here, so several areas that share the building's index are all
        // activated.
        for (GameEntity building : bought)
            for (GameEntity area : Members(areas_))
                if (area.golemWaitAreaIndex().value == building.unitSpawnBuildIndex().value)
                    area.ReplaceGolemWaitAreaActive(true);
    }

    GameGroup areas_;
};

// Golem wait area i shows or hides the i-th golem point, in index order, with its own activity.
class CheckGolemWaitAreaActiveReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckGolemWaitAreaActiveReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::GolemWaitAreaActive.Added()), points_(game) {}

private:
    void Execute(GameEntities areas) override {
        // An area's index counts golem points only, not all wait points. If the points in order
        // are of types other, golem, other, golem, area 0 drives the second point and area 1 the
        // fourth. The list is rebuilt on each run, so a changed set of points is taken into
        // account.
        std::vector<GameEntity> golemPoints;
        for (GameEntity point : points_.InOrder())
            if (point.hasBotWaitPointUnitType() && point.botWaitPointUnitType().value == UnitType::Golem)
                golemPoints.push_back(point);
        for (GameEntity area : areas) {
            // This system has no filter, so the components are checked here before they are read.
            if (!area.hasGolemWaitAreaIndex() || !area.hasGolemWaitAreaActive())
                continue;
            const int index = area.golemWaitAreaIndex().value;
            // An area without a matching point is skipped. The point stores hidden rather than
            // active, hence the negation: an active area writes false.
            if (index >= 0 && index < static_cast<int>(golemPoints.size()))
                golemPoints[static_cast<std::size_t>(index)].ReplaceBotWaitPointHide(!area.golemWaitAreaActive().value);
        }
    }

    base_buildings::WaitPoints points_;
};

}  // namespace

GolemBuildingSystems::GolemBuildingSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<GolemSpawnPointLockShowReactiveSystem>(game);
    // The condition keeps the purchase tick from starting at a building that is already bought or
    // still held back.
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsideGolemSpawnBuildingReactiveSystem", game,
        [](GameEntity e) { return IsGolemBuilding(e) && !base_buildings::Bought(e) && !base_buildings::HeldBack(e); },
        kPurchaseTick);
    Add<base_buildings::BuyAtPriceSystem>("CheckGolemSpawnBuildingCurrentCurrencyReactiveSystem", game,
                                          IsGolemBuilding);
    Add<GolemSpawnBuildingPurchaseReactiveSystem>(game);
}

// The first system writes GolemWaitAreaActive and the second reacts to it, so a purchase reaches
// the golem point through the area, and a reset of the area closes the point by the same path.
GolemWaitAreaSystems::GolemWaitAreaSystems(Contexts& contexts) {
    Add<CheckPurchasedGolemSpawnBuildingReactiveSystem>(contexts.game);
    Add<CheckGolemWaitAreaActiveReactiveSystem>(contexts.game);
}
