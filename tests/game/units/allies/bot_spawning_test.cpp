// Spawners reserve wait points, count their timers and make bots; a battle's end frees every wait point.
#include "allies_test_support.h"
#include "core/configs/game_config.h"
#include "engine/ecs/members.h"
#include "game/units/bots/bot_systems.h"
#include "game/units/bots/bot_views.h"
#include "game/units/pathfinding/ally_services.h"

namespace allies_test {
namespace {

using engine::Vec3;

// Holds the level and the systems under test; each test adds the wait points, spawners and pools
// it needs. Tests that want a timer built differently run a second system list in place of the
// fixture's.
class BotSpawningTest : public AlliesTest {
protected:
    void SetUp() override {
        systems.Add(MakeClearAllWaitPointReactiveSystem(contexts));
        systems.Add(MakeCheckEmptyBotWaitPointReactiveSystem(contexts));
        systems.Add(MakeBotSpawnTimerExecuteSystem(contexts, services, config));
        Use<BotSystems>(contexts, services);
        Start();
        StartPlay();
        contexts.game.isUnitsLoaded(true);
        level = contexts.game.CreateEntity();
        level.isLevel(true);
    }

    // Index n stands at (2n, 0, -10), so index 3 is at x = 6 and no two points share a place.
    // UnitAt supplies the placed entity; its unit flag is then cleared so that systems matching
    // units pass it by.
    GameEntity WaitPoint(int index, bool empty, bool hidden, UnitType type = UnitType::warrior) {
        GameEntity p = UnitAt({static_cast<float>(index) * 2, 0, -10}, "wait");
        p.isUnit(false);
        p.isBotWaitPoint(true);
        p.AddBotWaitPointIndexPoint(index);
        p.AddBotWaitPointPositionEmpty(empty);
        p.AddBotWaitPointHide(hidden);
        p.AddBotWaitPointUnitType(type);
        return p;
    }

    // The wait is 10 s and units leave from (0, 0, -20). A golem building carries GolemSpawned, an
    // ordinary point the second-bot switch, and neither gets the other's component. No timer is
    // added here: a test or a reservation does that.
    GameEntity Spawner(bool golem = false) {
        GameEntity s = contexts.game.CreateEntity();
        (golem ? s.isGolemSpawnBuilding(true) : s.isBotSpawnPoint(true));
        s.AddSpawnPoint({0, 0, -20});
        s.AddBotSpawnPointSpawnTime(10.0f);
        s.AddBuildUpgradeLevel(1);
        if (golem)
            s.AddGolemSpawned(false);
        else
            s.AddForVideoCreateSecondBot(false);
        return s;
    }

    // A warrior pool whose template is a plain warrior view.
    BotWarrior& Pool() {
        // The factory captures the fixture, so the pool may make units only while the fixture
        // lives.
        auto pool = std::make_shared<ObjectPool<Unit>>(
            world, [this]() -> Unit& { return world.CreateObject("bot_warrior").AddBehaviour<BotWarrior>(); }, 0,
            false);
        GameEntity e = contexts.game.CreateEntity();
        e.AddUnitPool(pool);
        e.isWarrior(true);
        // Made apart from the pool: this warrior serves as the prefab that tests hand to
        // AddBotUnitPrefab.
        return world.CreateObject("bot_warrior").AddBehaviour<BotWarrior>();
    }

    GameConfig config;
    GameEntity level;
};

// A point must match in kind, be empty and not be hidden. For the warrior spawner 0 is a golem
// point, 1 is hidden and 2 is taken, which leaves 3; the golem building takes 0 in the same frame.
// Reserving also sets the point's empty value to false, which keeps later searches away from it.
TEST_F(BotSpawningTest, ASpawnerReservesTheFirstFreeOpenPointOfItsKind) {
    GameEntity golemPoint = WaitPoint(0, true, false, UnitType::Golem);
    WaitPoint(1, true, true);
    WaitPoint(2, false, false);
    GameEntity free = WaitPoint(3, true, false);
    GameEntity spawner = Spawner();
    GameEntity golems = Spawner(true);
    spawner.isCheckEmptyBotWaitPoint(true);
    golems.isCheckEmptyBotWaitPoint(true);
    Frame();
    EXPECT_EQ(spawner.botSpawnPointTargetPointForBotIndex().value, 3);
    EXPECT_FALSE(free.botWaitPointPositionEmpty().value);
    EXPECT_EQ(golems.botSpawnPointTargetPointForBotIndex().value, 0);
    EXPECT_TRUE(golems.golemSpawned().value);
    EXPECT_FALSE(golemPoint.botWaitPointPositionEmpty().value);

    // A golem building whose golem is out reserves nothing more.
    WaitPoint(4, true, false, UnitType::Golem);
    // The reservation above started this timer. It is removed so that a second reservation would
    // show up as a new one. Point 4 is free, open and of the golem kind, so the only reason left
    // to refuse it is the golem already out.
    golems.RemoveBotSpawnPointSpawnTimer();
    golems.isCheckEmptyBotWaitPoint(true);
    Frame();
    EXPECT_FALSE(golems.hasBotSpawnPointSpawnTimer());
}

TEST_F(BotSpawningTest, TimersRunOnScaledTimeWithTheVillageMultiplier) {
    contexts.game.CreateEntity().isUserData(true);
    // The 2.0 is the multiplier: 240 frames of 1/60 s are 4 s of game time and count as 8.
    contexts.game.userDataEntity().AddMetaImprovements(0, 0, 1.0f, 2.0f);
    GameEntity spawner = Spawner();
    spawner.AddBotSpawnPointTargetPointForBotIndex(0);
    spawner.AddBotSpawnPointSpawnTimer(0.0f);
    Frames(60 * 4);
    EXPECT_NEAR(spawner.botSpawnPointSpawnTimer().value, 8.0f, 0.01f);
    clock.SetTimeScale(0.0f);
    Frames(120);
    EXPECT_NEAR(spawner.botSpawnPointSpawnTimer().value, 8.0f, 0.01f);
    clock.SetTimeScale(1.0f);
    // 60 frames add 2 s, from 8 to exactly the 10 s wait; the extra frame keeps rounding from
    // leaving the timer just short. Expiry removes the timer component.
    Frame();
    Frames(60);
    EXPECT_FALSE(spawner.hasBotSpawnPointSpawnTimer());
}

TEST_F(BotSpawningTest, WithNoLivingEnemyTheTimerIsDropped) {
    CurrentGame().AddAliveEnemiesCount(0);
    GameEntity spawner = Spawner();
    // At 3 s of 10 the timer cannot expire within one frame, so its removal must come from the
    // enemy count of 0.
    spawner.AddBotSpawnPointSpawnTimer(3.0f);
    Frame();
    EXPECT_FALSE(spawner.hasBotSpawnPointSpawnTimer());
}

TEST_F(BotSpawningTest, TheUnitThatReservedTheLastFreePointStillComes) {
    BotWarrior& prefab = Pool();
    WaitPoint(0, false, false);
    WaitPoint(1, true, false);
    GameEntity spawner = Spawner();
    spawner.AddBotUnitPrefab(engine::Ref<Bot>(&prefab));
    spawner.isCheckEmptyBotWaitPoint(true);
    Frame();
    ASSERT_EQ(spawner.botSpawnPointTargetPointForBotIndex().value, 1);  // every point is now taken
    // Set by hand to skip the 10 s wait. From here the spawner has to go by its reserved index: a
    // new search for a free point would find none, and the unit would not be made.
    spawner.isBotSpawnPointSpawnBot(true);
    Frame();
    const auto made = Members(contexts.game, GameMatcher::RequestCreateGameElement);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].botWaitPointIndex().value, 1);
    EXPECT_EQ(made[0].armorLevel().value, 1);
    EXPECT_EQ(made[0].weaponLevel().value, 0);
    EXPECT_TRUE(made[0].isPoolObject());
    EXPECT_TRUE(made[0].isBot());
    // The unit begins at the spawner, not at its wait point, which lies at (2, 0, -10).
    EXPECT_EQ(made[0].position().value, Vec3(0, 0, -20));
}

TEST_F(BotSpawningTest, ABonusLevelMakesNoUnit) {
    BotWarrior& prefab = Pool();
    // Prefab, pool, target point and spawn flag are all in place as for a normal spawn, so the
    // bonus flag alone accounts for the missing request.
    level.isBonusLevel(true);
    WaitPoint(0, false, false);
    GameEntity spawner = Spawner();
    spawner.AddBotUnitPrefab(engine::Ref<Bot>(&prefab));
    spawner.AddBotSpawnPointTargetPointForBotIndex(0);
    spawner.isBotSpawnPointSpawnBot(true);
    Frame();
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::RequestCreateGameElement), 0);
}

TEST_F(BotSpawningTest, WithTheSecondBotSettingEachExpiryFlipsTheSwitch) {
    GameConfig second;
    second.spawnSecondBot = true;
    // Only this list is executed here, so the timer system registered in SetUp does not count the
    // same spawner a second time.
    engine::ecs::Systems timer;
    timer.Add(MakeBotSpawnTimerExecuteSystem(contexts, services, second));
    GameEntity spawner = Spawner();
    for (bool expected : {true, false}) {
        // One frame takes 9.99 to about 10.007, past the 10 s wait. Expiry removes the timer, so
        // each round has to put it back.
        spawner.ReplaceBotSpawnPointSpawnTimer(9.99f);
        clock.BeginFrame(1.0 / 60.0);
        timer.Execute();
        EXPECT_TRUE(spawner.isBotSpawnPointSpawnBot());
        EXPECT_EQ(spawner.forVideoCreateSecondBot().value, expected);
        // Lowered by hand, or the second round's check could pass on the flag left by the first.
        spawner.isBotSpawnPointSpawnBot(false);
    }
}

TEST_F(BotSpawningTest, ABattlesEndFreesTakenPointsOnceAndANewBotJoinsARunningBattle) {
    GameEntity taken = WaitPoint(0, false, false);
    GameEntity free = WaitPoint(1, true, false);
    // Two requests in one frame must end like a single one: the taken point is freed and the free
    // one stays free.
    contexts.game.CreateEntity().requestStartClearAllWaitPoint(true);
    contexts.game.CreateEntity().requestStartClearAllWaitPoint(true);
    Frame();
    EXPECT_TRUE(taken.botWaitPointPositionEmpty().value);
    EXPECT_TRUE(free.botWaitPointPositionEmpty().value);

    CurrentGame().isCombatMode(true);
    GameEntity bot = UnitAt({0, 0, 0});
    bot.AddBotWaitPointIndex(0);
    bot.isBot(true);
    // Differs from the first bot in the saved mark, which is what keeps it out of the weapon
    // check.
    GameEntity saved = UnitAt({0, 0, 0});
    saved.AddBotWaitPointIndex(1);
    saved.isSavedUnit(true);
    saved.isBot(true);
    clock.BeginFrame(1.0 / 60.0);
    systems.Execute();
    EXPECT_TRUE(bot.isCheckAvailableWeapon());
    EXPECT_TRUE(bot.isCombatMode());
    EXPECT_FALSE(saved.isCheckAvailableWeapon());
    systems.Cleanup();
}

}  // namespace
}  // namespace allies_test

namespace allies_test {
namespace {

// The unregistered reactive timer ticks once a frame by itself, the village's multiplier aside.
TEST_F(BotSpawningTest, TheReactiveTimerCountsAFullWaitByItself) {
    engine::ecs::Systems timer;
    timer.Add(MakeBotSpawnTimerReactiveSystem(contexts, services));
    GameEntity spawner = Spawner();
    spawner.AddBotSpawnPointSpawnTimer(0.0f);
    int frames = 0;
    // Nothing else in the loop changes the timer, so each tick's own change has to trigger the
    // next. The limit of 1000 ends the loop if that chain breaks.
    while (spawner.hasBotSpawnPointSpawnTimer() && frames < 1000) {
        clock.BeginFrame(1.0 / 60.0);
        timer.Execute();
        ++frames;
    }
    // 10 s at 1/60 s a frame are 600 frames; the slack of 2 takes up rounding in the sum.
    EXPECT_NEAR(frames, 600, 2);
    EXPECT_TRUE(spawner.isBotSpawnPointSpawnBot());
}

}  // namespace
}  // namespace allies_test

namespace allies_test {
namespace {

TEST_F(BotSpawningTest, OnTheFirstLevelTheFirstPurchaseFillsEveryOpenPointAtOnce) {
    BotWarrior& prefab = Pool();
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    profile.AddUserDataGameLevel(0);
    GameEntity a = WaitPoint(0, true, false);
    WaitPoint(1, true, true);
    // Filled as well, though the building is an ordinary one: unlike a reservation, this fill does
    // not go by kind. Hidden point 1 is still skipped, so three points give two units.
    GameEntity golem = WaitPoint(2, true, false, UnitType::Golem);
    GameEntity building = Spawner();
    building.isBuild(true);
    building.isFirstBuild(true);
    building.AddBotUnitPrefab(engine::Ref<Bot>(&prefab));
    building.AddBotSpawnPointTargetPointForBotIndex(0);
    // On its own this flag would request a unit at the spawner; raised together with the purchase,
    // it must not add a third.
    building.isBotSpawnPointSpawnBot(true);
    building.AddBuildPurchased(true);
    Frame();
    const auto made = Members(contexts.game, GameMatcher::RequestCreateGameElement);
    ASSERT_EQ(made.size(), 2u);  // the spawn of the same frame is left out
    // These units start on their wait points instead of at the spawner's (0, 0, -20).
    EXPECT_EQ(made[0].position().value, ScenePosition(a));
    EXPECT_EQ(made[1].botWaitPointIndex().value, 2);
    EXPECT_FALSE(golem.botWaitPointPositionEmpty().value);
    EXPECT_TRUE(building.isBuildPurchasedOnFirstStageForFirstTime());
}

}  // namespace
}  // namespace allies_test
