// The air strike: when the airport shows, how a strike starts and what it hands over, the elytra level and its
// bombs, the bombs' targets and damage, the ends of a strike and the return of control.
#include "engine/ecs/members.h"
#include "game/base/buildings/buildings_test_support.h"
#include "game/base/elytra/elytra_views.h"
#include "game/base/elytra/elytra_wings_systems.h"

namespace buildings_test {
namespace {

// Runs the elytra systems over hand-made entities for the airport, the target cross, the flying
// player and the reward group, which the systems find by their flags. A strike runs from the hero
// in the airport's zone, through the active marks on airport, cross and player, to ticks that list
// targets and drop bombs. It ends when bombs or enemies run out, and the landing then hands back
// camera, hero and airport. Most tests enter this chain midway by writing the components an
// earlier stage would have left. Camera requests, hits and end marks are checked between Execute
// and Finish.
class ElytraTest : public BuildingsTest {
protected:
    ElytraTest() {
        // 45 is the value the airport's ready timer gets after a strike; the list holds the bombs
        // per strike for levels 0, 1 and 2.
        systems.Add<ElytraWingsSystems>(contexts, world, clock, ElytraWingsSettings{45, nullptr, {3, 5, 8}});
        airport.isElytraAirport(true);
        airport.isBuild(true);
        airport.AddSetActive(false);
        airport.AddActive(false);
        airport.AddBuildHide(true);
        airport.AddAvailability(true);
        airport.AddElytraUnlockLevelNumber(2);
        airport.AddTimerReady(0);
        airport.AddElytraActive(false);
        airport.AddElytraDanceCooldown(5.0f);
        airport.AddElytraDanceLastTime(0.0f);
        airport.AddPosition({0, 0, -20});
        cross.isElytraTargetCross(true);
        cross.AddElytraActive(false);
        cross.AddElytraAttackRange(3.0f);
        cross.AddPosition({0, 0, 20});
        player.isElytraPlayer(true);
        player.AddElytraActive(false);
        // Level -1 means no level of the table is held. The maximum is only a placeholder until
        // Initialize sets it to the table's last index, 2.
        player.AddElytraLevelUpgrade(-1);
        player.AddElytraMaxLevelUpgrade(-1);
        // The maximum is replaced during the set-up by the value for level -1, which is 10, but
        // the current count stays at 4, and the bomb tests count down from that.
        player.AddElytraBombsCount(4);
        player.AddElytraBombsMaxCount(4);
        player.AddDamage(7);
        player.AddDamageToEnderMan(30);
        player.AddPosition({0, 10, 20});
        // The strike asks for camera 3 and the return for camera 0, so both have to exist.
        for (int index : {0, 3}) {
            GameEntity camera = contexts.game.CreateEntity();
            camera.isVirtualCamera(true);
            camera.AddVirtualCameraIndex(index);
        }
        rewards.isTNTAndElitraRewardGroup(true);
        hero.AddPosition({0, 0, -12});
        systems.Initialize();
        Step();
    }
    GameEntity MakeEnemy(int hash, engine::Vec3 at) {
        GameEntity enemy = contexts.game.CreateEntity();
        enemy.isUnit(true);
        enemy.isEnemy(true);
        enemy.isAlive(true);
        enemy.AddHashCode(hash);
        enemy.AddPosition(at);
        return enemy;
    }
    auto Hits() { return Members(contexts.game, GameMatcher::Hit); }
    // Gives the newest request, or -1 for none, which cannot be mistaken for a camera as their
    // indices start at 0.
    int LiveCameraRequest() {
        const auto requests = Members(contexts.game, GameMatcher::RequestSetVirtualCameraLive);
        return requests.empty() ? -1 : requests.back().requestSetVirtualCameraLive().value;
    }

    GameEntity airport = contexts.game.CreateEntity();
    GameEntity cross = contexts.game.CreateEntity();
    GameEntity player = contexts.game.CreateEntity();
    GameEntity rewards = contexts.game.CreateEntity();
};

TEST_F(ElytraTest, TheAirportShowsFromItsUnlockLevelOnAnyFirstBuildingWrite) {
    GameEntity first = MakeBuilding(5);
    first.isFirstBuild(true);
    profile.ReplaceUserDataGameLevelNumber(1);
    // The value does not change, but writing it is what makes the systems look at the airport
    // again; a new game level alone is not relied on here.
    first.ReplaceBuildPurchased(false);
    Step();
    EXPECT_FALSE(airport.active().value);
    profile.ReplaceUserDataGameLevelNumber(2);
    first.ReplaceBuildPurchased(false);
    Step();
    EXPECT_TRUE(airport.active().value);
    EXPECT_FALSE(airport.buildHide().value);
}

TEST_F(ElytraTest, StoppingInAReadyZoneStartsAStrikeOnlyWhileEnemiesLive) {
    airport.isPlayerInsideDetectionArea(true);
    Step();
    EXPECT_FALSE(airport.elytraActive().value);
    // The mark is taken off and set again so that the hero's stop counts as a new event, this time
    // with an enemy alive.
    airport.isPlayerInsideDetectionArea(false);
    MakeEnemy(1, {0, 0, 20});
    airport.isPlayerInsideDetectionArea(true);
    Step();  // the request is seen by the activation in the next pass
    Execute(systems);
    EXPECT_EQ(LiveCameraRequest(), 3);
    Finish(systems);
    EXPECT_TRUE(airport.elytraActive().value);
    EXPECT_TRUE(cross.elytraActive().value);
    EXPECT_TRUE(player.elytraActive().value);
    EXPECT_FALSE(airport.availability().Value);
    EXPECT_TRUE(hero.visibilityDisabled().value);
    EXPECT_EQ(hero.position().value.z, -12.0f);  // no waiting point set: the hero stays
    EXPECT_TRUE(rewards.isElitraAnimationPlaying());
}

TEST_F(ElytraTest, TheLevelStaysInTheOfferTableAndSetsTheBombsPerStrike) {
    EXPECT_EQ(player.elytraMaxLevelUpgrade().value, 2);  // from the table's length at start
    EXPECT_EQ(player.elytraBombsMaxCount().value, 10);   // level -1
    struct Case {
        bool up;
        int level, bombs;
    };
    // The cases build on each other, so their order matters: from -1 up to 2, where another step
    // up changes nothing, then down to -1, where another step down changes nothing. Level -1 lies
    // outside the table and gives 10 bombs.
    for (const Case c : {Case{true, 0, 3}, Case{true, 1, 5}, Case{true, 2, 8}, Case{true, 2, 8}, Case{false, 1, 5},
                         Case{false, 0, 3}, Case{false, -1, 10}, Case{false, -1, 10}}) {
        GameEntity request = contexts.game.CreateEntity();
        c.up ? request.isElytraLevelUp(true) : request.isElytraLevelDown(true);
        Step();
        EXPECT_EQ(player.elytraLevelUpgrade().value, c.level);
        EXPECT_EQ(player.elytraBombsMaxCount().value, c.bombs);
    }
    player.ReplaceElytraLevelUpgrade(9);  // a stored level from a longer table
    // The level is brought back from 9 to 2 and the bomb count follows from the corrected level,
    // hence two frames.
    Step();
    Step();
    EXPECT_EQ(player.elytraLevelUpgrade().value, 2);
    EXPECT_EQ(player.elytraBombsMaxCount().value, 8);
}

TEST_F(ElytraTest, AStrikeCutOffByClosingTheGameCountsAsSpent) {
    // An airport loaded as unavailable was saved in the middle of a strike. Loading frees it again
    // but starts the full wait of 45, so quitting does not win back a strike.
    airport.ReplaceAvailability(false);
    contexts.game.CreateEntity().systemTriggerLoadingDataSuccessful(true);
    Step();
    EXPECT_TRUE(airport.availability().Value);
    EXPECT_EQ(airport.timerReady().value, 45);
}

TEST_F(ElytraTest, ATickTargetsTheEnemiesAroundTheCrossAndTheBombHitsThemAll) {
    // The cross is at z = 20 with a range of 3: this enemy is 1 away, the brute 2, and the third,
    // 10 away, must stay out of the list.
    GameEntity near = MakeEnemy(1, {1, 0, 20});
    GameEntity brute = MakeEnemy(2, {0, 0, 22});
    brute.isEnderman(true);
    MakeEnemy(3, {0, 0, 30});
    player.ReplaceElytraActive(true);
    cross.ReplaceElytraActive(true);
    player.isElytraStartAttack(true);
    Step();
    EXPECT_EQ(player.elytraAttackTargetsList().value, (std::vector<int>{1, 2}));
    // One bomb is spent for the tick, not one for each target: 4 - 1 = 3.
    EXPECT_EQ(player.elytraBombsCount().value, 3);
    const auto bombs = Members(contexts.game, GameMatcher::ElytraProjectile);
    ASSERT_EQ(bombs.size(), 1u);
    // The player is at (0, 10, 20) and the target at (1, 0, 20), so the difference is (1, -10, 0).
    // An x of exactly 1 shows that the direction is stored without being normalised.
    EXPECT_EQ(bombs[0].elytraProjectileMovementDirection().value.x, 1.0f);  // aimed at the first listed
    bombs[0].ReplacePosition({1, 0, 20});                                   // it reached the ground
    Execute(systems);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].hitTargetId().value, 1);
    EXPECT_EQ(hits[0].damage().value, 7);
    // The enderman takes the player's separate damage value of 30 instead of the common 7.
    EXPECT_EQ(hits[1].damage().value, 30);
    Finish(systems);
    (void)near;
}

TEST_F(ElytraTest, NoTargetsNoBomb) {
    player.ReplaceElytraActive(true);
    player.isElytraStartAttack(true);
    Step();
    // The tick still writes the list, though it is empty; that is what holds back the bomb.
    EXPECT_TRUE(player.elytraAttackTargetsList().value.empty());
    EXPECT_EQ(player.elytraBombsCount().value, 4);
}

TEST_F(ElytraTest, TheLastBombOrTheLastEnemyEndsTheStrikeAndTheLandingGivesControlBack) {
    player.ReplaceElytraActive(true);
    cross.ReplaceElytraActive(true);
    cross.AddMobility(true);
    // Stands for the last bomb having been dropped.
    player.ReplaceElytraBombsCount(0);
    Step();
    Step();
    EXPECT_FALSE(cross.mobility().Value);  // the end froze the cross
    cross.ReplaceElytraActive(false);      // home again
    Step();
    player.isElytraGiveControlBackToPlayer(true);
    // The state a strike leaves the hero in, so that the check below sees it undone.
    hero.AddVisibilityDisabled(true);
    Execute(systems);
    EXPECT_EQ(LiveCameraRequest(), 0);
    Finish(systems);
    EXPECT_FALSE(player.elytraActive().value);
    EXPECT_EQ(airport.timerReady().value, 45);
    EXPECT_TRUE(airport.availability().Value);
    EXPECT_FALSE(hero.visibilityDisabled().value);

    // The other way to end: no enemies alive. The mark goes on the current game's entity, and it
    // comes even though the strike above is already over.
    contexts.game.currentGameEntity().AddAliveEnemiesCount(0);
    Execute(systems);
    EXPECT_TRUE(contexts.game.currentGameEntity().isElytraNeedToDeactivate());
    Finish(systems);
}

TEST_F(ElytraTest, ANewLevelEndsAStrikeStillOnAndNoOther) {
    GameEntity level = contexts.game.CreateEntity();
    level.isLevel(true);
    Execute(systems);
    EXPECT_FALSE(player.isElytraNeedToDeactivate()) << "no strike was on";
    Finish(systems);
    // The first level is removed so that the second arrives as the only one, now with a strike on.
    level.Destroy();
    player.ReplaceElytraActive(true);
    contexts.game.CreateEntity().isLevel(true);
    Execute(systems);
    EXPECT_TRUE(player.isElytraNeedToDeactivate());
    Finish(systems);
}

TEST_F(ElytraTest, ATntThrowInFlightKeepsTheCamera) {
    GameEntity launcher = contexts.game.CreateEntity();
    launcher.isLauncher(true);
    // With the launcher active the same landing that asks for camera 0 elsewhere makes no camera
    // request, so the throw is not cut off.
    launcher.isLauncherActive(true);
    player.isElytraGiveControlBackToPlayer(true);
    Execute(systems);
    EXPECT_EQ(LiveCameraRequest(), -1);
    Finish(systems);
}

TEST_F(ElytraTest, AHeroNearTheAirportMakesItDanceOncePerCooldown) {
    // The airport stands at z = -20, so this tests the edge of the range, which still counts as
    // near. The last dance is at time 0, so the first one waits out the cooldown of 5 seconds.
    hero.ReplacePosition({0, 0, -4});  // exactly 16 away
    for (int i = 0; i < 6 * 60; ++i)
        Step();
    const float first = airport.elytraDanceLastTime().value;
    EXPECT_GT(first, 4.9f);
    EXPECT_LT(first, 5.1f);
    // Now 16.5 away. The run goes on to about 12 seconds, past the 10 at which a second dance
    // would be due, so an unchanged time proves that distance stopped it.
    hero.ReplacePosition({0, 0, -3.5f});
    for (int i = 0; i < 6 * 60; ++i)
        Step();
    EXPECT_FLOAT_EQ(airport.elytraDanceLastTime().value, first);
}

TEST_F(ElytraTest, AHiddenAirportCannotBeEnteredWhereItStood) {
    engine::SceneObject& object = world.CreateObject("Airport");
    auto& view = object.AddBehaviour<ElytraAirportView>();
    GameEntity e = contexts.game.CreateEntity();
    view.Init(e);
    // The object has no detection area, so Init gives no bounds; the test adds them by hand.
    EXPECT_FALSE(e.hasBounds());
    // Shown first, so that hiding it below is a real change that the view answers by shrinking the
    // bounds to nothing.
    e.ReplaceSetActive(true);
    Step();
    e.ReplaceBounds(engine::Bounds{{0, 0, -20}, {2, 1, 2}});
    e.ReplaceSetActive(false);
    Step();
    EXPECT_EQ(e.bounds().value.extents.x, 0.0f);
}

TEST(SmoothDampAngleStep, ApproachesWithoutOvershootAndStopsAtTheGoal) {
    // The speed is carried from one call to the next, so it must outlive the loop body; starting
    // each step from 0 would lose the smoothing.
    float speed = 0;
    float angle = 0;
    for (int i = 0; i < 600; ++i) {
        angle = SmoothDampAngleStep(angle, 90.0f, speed, 0.3f, 180.0f, 1.0f / 60.0f);
        // Checked at every one of the 600 steps, ten seconds in all, since an overshoot that
        // swings back would not show in the final angle.
        ASSERT_LE(angle, 90.0f);
    }
    EXPECT_NEAR(angle, 90.0f, 0.01f);
}

}  // namespace
}  // namespace buildings_test
