// Spawn points and golem buildings: bought at the exact price, each promised the first free open wait point of its
// own unit type with a full timer; golem buildings chain and open their golem points; the wait area opens points
// with the hero's level.
#include "game/base/bot_spawn/bot_spawn_building_systems.h"
#include "game/base/bot_wait_area/bot_wait_area_systems.h"
#include "game/base/buildings/buildings_test_support.h"
#include "game/base/golem/golem_building_systems.h"

namespace buildings_test {
namespace {

// The building systems and the wait area systems run together here, because they meet in the wait
// points: areas open them and buildings promise them. Tests write the paid gold straight to a
// building instead of moving coins.
class SpawnBuildingsTest : public BuildingsTest {
protected:
    SpawnBuildingsTest() {
        systems.Add<BotSpawnBuildingSystems>(contexts);
        systems.Add<GolemBuildingSystems>(contexts);
        systems.Add<BotWaitAreaSystems>(contexts);
        systems.Add<GolemWaitAreaSystems>(contexts);
    }
    // The point starts unbought with its lock board off. The spawn time of 4 is the value its
    // timer is filled with when a bot is promised a place.
    GameEntity MakeSpawnPoint(int price, int index) {
        GameEntity b = MakeBuilding(price);
        b.isBotSpawnPoint(true);
        b.AddUnitSpawnBuildIndex(index);
        b.AddBotSpawnPointSpawnTime(4.0f);
        b.AddBotSpawnPointLockShow(false);
        return b;
    }
    // Only index 0 starts ready for purchase, as the head of the chain. The others are readied
    // when the building before them is bought.
    GameEntity MakeGolemBuilding(int index, bool hidden) {
        GameEntity b = MakeBuilding(5, hidden);
        b.isGolemSpawnBuilding(true);
        b.AddUnitSpawnBuildIndex(index);
        b.AddBotSpawnPointSpawnTime(6.0f);
        b.AddGolemSpawned(false);
        b.AddGolemSpawnBuildReadyForPurchase(index == 0);
        b.AddGolemSpawnPointLockShow(false);
        return b;
    }
    // The area gets no active state here. Buying the golem building of the same index supplies it,
    // or a test adds it by hand.
    GameEntity MakeGolemArea(int index) {
        GameEntity area = contexts.game.CreateEntity();
        area.isGolemWaitArea(true);
        area.AddGolemWaitAreaIndex(index);
        return area;
    }
    // A point stops being empty when it is promised, not when a bot arrives.
    static bool Empty(GameEntity point) { return point.botWaitPointPositionEmpty().value; }
};

TEST_F(SpawnBuildingsTest, TheLastCoinBuysASpawnPointAndItsFirstBotIsPromisedAFreeWarriorPointAtOnce) {
    auto points = MakeWaitPoints({UnitType::Golem, UnitType::warrior, UnitType::warrior});
    // Point 0 is for golems and point 1 is now taken, which leaves index 2 as the first free
    // warrior point.
    points[1].ReplaceBotWaitPointPositionEmpty(false);
    GameEntity spawn = MakeSpawnPoint(2, 0);
    spawn.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, 0.1f);
    // One coin of two buys nothing. The purchase comes in the step that sees the paid gold equal
    // the price.
    spawn.ReplaceCurrentCurrency(1);
    Step();
    EXPECT_FALSE(spawn.buildPurchased().value);
    spawn.ReplaceCurrentCurrency(2);
    Step();
    EXPECT_TRUE(spawn.buildPurchased().value);
    EXPECT_EQ(spawn.botSpawnPointTargetPointForBotIndex().value, 2);  // golem and taken points are passed over
    EXPECT_FLOAT_EQ(spawn.botSpawnPointSpawnTimer().value, 4.0f);
    // The point is taken in the same step as the promise, so another building cannot be promised
    // it while the bot is still to come.
    EXPECT_FALSE(Empty(points[2]));
    EXPECT_TRUE(Empty(points[0]));
}

// The warrior point is free but hidden, which is enough to rule it out. The purchase still goes
// through, but no timer is added and the point stays empty.
TEST_F(SpawnBuildingsTest, WithoutAFreeOpenPointABoughtBuildingIdles) {
    auto points = MakeWaitPoints({UnitType::warrior, UnitType::Golem}, /*hidden=*/true);
    GameEntity spawn = MakeSpawnPoint(1, 0);
    spawn.ReplaceCurrentCurrency(1);
    Step();
    EXPECT_TRUE(spawn.buildPurchased().value);
    EXPECT_FALSE(spawn.hasBotSpawnPointSpawnTimer());
    EXPECT_TRUE(Empty(points[0]));
}

TEST_F(SpawnBuildingsTest, AHeldBackOrBoughtSpawnPointStartsNoTick) {
    GameEntity held = MakeSpawnPoint(1, 0);
    held.ReplaceBuildHide(true);
    GameEntity bought = MakeSpawnPoint(1, 1);
    bought.ReplaceBuildPurchased(true);
    // Both buildings ask for a tick in the same step. The timer sits on the hero, so the single
    // check covers both.
    held.isTimerMoveCurrencyStart(true);
    bought.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FALSE(hero.hasTimerMoveCurrency());
}

TEST_F(SpawnBuildingsTest, TheFirstStageHoldEndsAtTheFirstBattle) {
    GameEntity spawn = MakeSpawnPoint(1, 0);
    spawn.isBuildPurchasedOnFirstStageForFirstTime(true);
    Step();
    // The first step leaves the game out of combat. Raising combat mode on the current game entity
    // is what clears the hold, with no purchase involved.
    contexts.game.currentGameEntity().isCombatMode(true);
    Step();
    EXPECT_FALSE(spawn.isBuildPurchasedOnFirstStageForFirstTime());
}

TEST_F(SpawnBuildingsTest, TheSecondBotSettingPromisesAnotherPointWhenItsToggleTurnsTrue) {
    MakeWaitPoints({UnitType::warrior, UnitType::warrior});
    GameEntity spawn = MakeSpawnPoint(1, 0);
    // The building is never paid for in this test. The false value promises nothing, and the
    // change to true promises the first warrior point, index 0, without a purchase.
    spawn.AddForVideoCreateSecondBot(false);
    Step();
    EXPECT_FALSE(spawn.hasBotSpawnPointSpawnTimer());
    spawn.ReplaceForVideoCreateSecondBot(true);
    Step();
    EXPECT_EQ(spawn.botSpawnPointTargetPointForBotIndex().value, 0);
}

TEST_F(SpawnBuildingsTest, SpawnPointLockBoardsShowForTheNextLevelFromTheSecondGameLevelBelowTheCap) {
    GameEntity first = MakeSpawnPoint(1, 0);
    first.isFirstBuild(true);
    first.ReplaceBuildPurchased(true);
    GameEntity next = MakeSpawnPoint(1, 1);
    // The board shows when the hero is exactly one level short, here at level 1.
    next.ReplacePlayerLevelForActive(2);
    struct Case {
        int gameLevel, playerLevel, cap;
        bool shows;
    };
    // The first case meets every condition, and each other case breaks one: the first game level,
    // a hero already at the cap of 1, and a hero at level 0, whose next level is 1 and not 2.
    for (const Case c : {Case{1, 1, 3, true}, Case{0, 1, 3, false}, Case{1, 1, 1, false}, Case{1, 0, 3, false}}) {
        profile.ReplaceUserDataGameLevelNumber(c.gameLevel);
        profile.ReplaceUserDataMaxPlayerLevelOnGameLevel(c.cap);
        profile.ReplaceUserDataPlayerLevel(c.playerLevel);
        Step();
        EXPECT_EQ(next.botSpawnPointLockShow().value, c.shows) << c.gameLevel << " " << c.playerLevel << " " << c.cap;
    }
}

TEST_F(SpawnBuildingsTest, TheHerosLevelOpensWaitPointsByTheListThenOneALevel) {
    auto points = MakeWaitPoints(std::vector<UnitType>(10, UnitType::warrior), /*hidden=*/true);
    GameEntity area = contexts.game.CreateEntity();
    area.isBotWaitPointArea(true);
    // The entries add up by level: 3, then 3+1=4, then 3+1+1=5. Past the list each level adds one,
    // so levels 4 and 5 give 6 and 7, which is the level plus 2 throughout.
    area.AddAddToOpenPointsPerLevel(std::vector<int>{3, 1, 1});
    area.AddMaxBotWaitPoints(10);
    area.AddOpenBotWaitPointCount(0);
    for (int level : {1, 2, 3, 4, 5}) {
        profile.ReplaceUserDataPlayerLevel(level);
        Step();
        EXPECT_EQ(area.openBotWaitPointCount().value, level + 2);
    }
    // Seven points are open at level 5, so index 6 is the last open one and index 7 the first
    // still hidden.
    EXPECT_FALSE(points[6].botWaitPointHide().value);
    EXPECT_TRUE(points[7].botWaitPointHide().value);
    profile.ReplaceUserDataPlayerLevel(1);
    Step();
    EXPECT_FALSE(points[6].botWaitPointHide().value);  // a lower count closes nothing
    // Level 8 gives 8+2=10, the maximum, which marks the area as complete. From then on a lower
    // level no longer changes the count.
    profile.ReplaceUserDataPlayerLevel(8);
    Step();
    EXPECT_TRUE(area.isOpenAllWaitPoints());
    EXPECT_FALSE(points[9].botWaitPointHide().value);
    profile.ReplaceUserDataPlayerLevel(2);
    Step();
    EXPECT_EQ(area.openBotWaitPointCount().value, 10);  // a complete area is left alone
}

TEST_F(SpawnBuildingsTest, BuyingAGolemBuildingReadiesTheNextOpensItsGolemPointAndPromisesIt) {
    auto points = MakeWaitPoints({UnitType::warrior, UnitType::Golem, UnitType::Golem}, /*hidden=*/true);
    // The warrior point is open and free, so a golem building that ignored the unit type would be
    // promised index 0.
    points[0].ReplaceBotWaitPointHide(false);
    GameEntity first = MakeGolemBuilding(0, false);
    GameEntity second = MakeGolemBuilding(1, true);
    GameEntity last = MakeGolemBuilding(2, true);
    // The last building is made inactive, to show that being readied does not release a building
    // the hero's level has not yet activated.
    last.ReplaceActive(false);
    GameEntity area0 = MakeGolemArea(0);
    MakeGolemArea(1);
    first.ReplaceCurrentCurrency(5);
    Step();
    EXPECT_TRUE(second.golemSpawnBuildReadyForPurchase().value);
    EXPECT_FALSE(second.buildHide().value);  // held back but active: released at once
    EXPECT_TRUE(area0.golemWaitAreaActive().value);
    // Area 0 opens the first golem point, which stands at index 1 among all the points. The second
    // golem point stays hidden because its area has not been activated.
    EXPECT_FALSE(points[1].botWaitPointHide().value);
    EXPECT_TRUE(points[2].botWaitPointHide().value);
    // The golem point was opened in the purchase frame; the promise follows in the next one.
    Step();
    EXPECT_EQ(first.botSpawnPointTargetPointForBotIndex().value, 1);
    EXPECT_TRUE(first.golemSpawned().value);
    // A golem out means no second golem, however many points are free.
    points[2].ReplaceBotWaitPointHide(false);
    // The purchase signal is raised again with a free golem point waiting. The building has its
    // golem out, so its target stays at 1.
    first.isBuildPurchase(true);
    Step();
    EXPECT_EQ(first.botSpawnPointTargetPointForBotIndex().value, 1);
    // The next in the chain is not yet active, so it stays held back; the last one readies nothing.
    second.ReplaceCurrentCurrency(5);
    Step();
    EXPECT_TRUE(last.golemSpawnBuildReadyForPurchase().value);
    EXPECT_TRUE(last.buildHide().value);
    // The release is done by hand here. The purchase that follows has no next building to ready
    // and must still go through.
    last.ReplaceActive(true);
    last.ReplaceBuildHide(false);
    last.ReplaceCurrentCurrency(5);
    Step();
    EXPECT_TRUE(last.buildPurchased().value);
}

TEST_F(SpawnBuildingsTest, AResetGolemAreaHidesItsGolemPointAgain) {
    auto points = MakeWaitPoints({UnitType::Golem});
    GameEntity area = MakeGolemArea(0);
    area.AddGolemWaitAreaActive(true);
    Step();
    EXPECT_FALSE(points[0].botWaitPointHide().value);
    // Switching the area off undoes the opening, unlike the warrior points, which stay open when
    // the hero's level drops.
    area.ReplaceGolemWaitAreaActive(false);
    Step();
    EXPECT_TRUE(points[0].botWaitPointHide().value);
}

TEST_F(SpawnBuildingsTest, OnlyTheFirstGolemBuildingShowsItsLockBoard) {
    GameEntity first = MakeSpawnPoint(1, 0);
    first.isFirstBuild(true);
    first.ReplaceBuildPurchased(true);
    GameEntity golem0 = MakeGolemBuilding(0, true);
    GameEntity golem1 = MakeGolemBuilding(1, true);
    golem0.ReplacePlayerLevelForActive(2);
    golem1.ReplacePlayerLevelForActive(2);
    // The board is switched on by hand, so the test can tell a rule that passes this building over
    // from one that switches it off.
    golem1.ReplaceGolemSpawnPointLockShow(true);
    profile.ReplaceUserDataPlayerLevel(1);
    Step();
    EXPECT_TRUE(golem0.golemSpawnPointLockShow().value);
    EXPECT_TRUE(golem1.golemSpawnPointLockShow().value);  // left as it was
    // Level 3 is past the activation level of 2. Switching off reaches both golem buildings, while
    // switching on concerned only index 0.
    profile.ReplaceUserDataPlayerLevel(3);
    Step();
    EXPECT_FALSE(golem0.golemSpawnPointLockShow().value);
    EXPECT_FALSE(golem1.golemSpawnPointLockShow().value);
}

}  // namespace
}  // namespace buildings_test
