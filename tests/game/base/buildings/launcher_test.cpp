// The TNT launcher: shown by the first building's purchase state from the second game level, ready at zero, its
// target among the enemy areas nearest the base, its blast by 3D distance, and the throw's sequence booking the
// landing and the end.
#include "game/base/bot_spawn/building_view.h"
#include "game/base/buildings/buildings_test_support.h"
#include "game/base/launcher/launcher_systems.h"
#include "game/base/launcher/launcher_view.h"

namespace buildings_test {
namespace {

// Each entry holds a position, a distance figure and a unit count, and the x of the result tells
// which entry won. The first list is out of distance order on purpose. Starting from the nearest
// entry, 100 with 5 units, the one at 300 wins with 8, while the one at 500 is too far to win even
// with 9.
TEST(ChooseLauncherTarget, PrefersAFullerAreaNotMuchFartherAmongTheFourNearest) {
    auto at = [](float x) { return engine::Vec3{x, 0, 0}; };
    EXPECT_EQ(ChooseLauncherTarget({{at(3), 500, 9}, {at(1), 100, 5}, {at(2), 300, 8}}).x, 2.0f);
    EXPECT_EQ(ChooseLauncherTarget({{at(1), 100, 5}, {at(2), 200, 5}}).x, 1.0f);  // as many is not more
    // The second to fourth entries hold 4 units against 5, so none of them is fuller. The fifth,
    // with 9 units at only 140, would win if it were looked at, since a larger gap was accepted in
    // the first case.
    EXPECT_EQ(
        ChooseLauncherTarget({{at(1), 100, 5}, {at(2), 110, 4}, {at(3), 120, 4}, {at(4), 130, 4}, {at(5), 140, 9}}).x,
        1.0f);  // the fifth is never considered
    // Stopping at the first fuller area would give 2 here, so the search has to run on through the
    // candidates.
    EXPECT_EQ(ChooseLauncherTarget({{at(1), 100, 5}, {at(2), 200, 6}, {at(3), 300, 7}}).x, 3.0f);  // the last wins
}

// Each test starts with one built but hidden launcher whose timer is at zero, one living enemy
// area of three at z 20, and one active joystick. The entities are default member initialisers, so
// they exist before the constructor body gives them their components.
class LauncherTest : public BuildingsTest {
protected:
    LauncherTest() {
        // The 30 is what the reload timer is set to after a throw, and the 5 is the blast limit
        // that the enemies at z 24.9 and 25 are measured against.
        systems.Add<LauncherSystems>(contexts, world, LauncherSettings{30, 5.0f});
        launcher.isLauncher(true);
        launcher.isBuild(true);
        launcher.AddActive(false);
        launcher.AddBuildHide(true);
        launcher.AddTimerReady(0);
        rewards.isTNTAndElitraRewardGroup(true);
        area.isEnemyUnitArea(true);
        area.AddSquadCount(3);
        area.isSquadAlive(true);
        area.AddPosition({0, 0, 20});
        joystick.isJoystick(true);
        joystick.AddJoystickActive(true);
        Step();
    }
    // Health starts at 10, so a test can tell an untouched enemy, still at 10, from one the blast
    // has brought to 0.
    GameEntity MakeEnemy(engine::Vec3 at) {
        GameEntity enemy = contexts.game.CreateEntity();
        enemy.isUnit(true);
        enemy.isEnemy(true);
        enemy.isAlive(true);
        enemy.AddHealth(10);
        enemy.AddPosition(at);
        return enemy;
    }

    GameEntity launcher = contexts.game.CreateEntity();
    GameEntity rewards = contexts.game.CreateEntity();
    GameEntity area = contexts.game.CreateEntity();
    GameEntity joystick = contexts.game.CreateEntity();
};

TEST_F(LauncherTest, AnyWriteOfTheFirstBuildingsPurchaseShowsItFromTheSecondGameLevel) {
    GameEntity first = MakeBuilding(5);
    first.isFirstBuild(true);
    first.ReplaceBuildPurchased(false);
    Step();
    EXPECT_FALSE(launcher.active().value);
    // Game levels count from zero, so 1 is the second level.
    profile.ReplaceUserDataGameLevelNumber(1);
    // The value written is false again. The launcher appears because the component was written,
    // not because the building was bought.
    first.ReplaceBuildPurchased(false);
    Step();
    EXPECT_TRUE(launcher.active().value);
    EXPECT_FALSE(launcher.buildHide().value);
}

TEST_F(LauncherTest, EnteringAReadyZoneThrowsAtTheAreaAndLocksTheJoysticks) {
    MakeEnemy({0, 0, 20});
    launcher.ReplaceTimerReady(4);
    launcher.isPlayerInsideDetectionArea(true);
    Step();
    EXPECT_FALSE(launcher.isLauncherActive());  // still reloading
    // The hero has to leave before the timer reaches zero. A hero still in the zone would throw as
    // soon as the reload ended, and the entry below would prove nothing.
    launcher.isPlayerInsideDetectionArea(false);
    launcher.ReplaceTimerReady(0);
    Step();
    // The reward is marked ready by the timer alone, while nobody stands in the zone.
    EXPECT_TRUE(rewards.isRewardTNTReady());
    launcher.isPlayerInsideDetectionArea(true);
    Step();
    EXPECT_TRUE(launcher.isLauncherActive());
    EXPECT_EQ(launcher.endPoisitionLauncher().value.z, 20.0f);
    EXPECT_EQ(launcher.timerReady().value, 30);
    EXPECT_TRUE(rewards.isLaunchAnimationPlaying());
    EXPECT_FALSE(joystick.joystickActive().value);
}

TEST_F(LauncherTest, AHeroWaitingInTheZoneThrowsWhenTheReloadEnds) {
    MakeEnemy({0, 0, 20});
    launcher.ReplaceTimerReady(1);
    launcher.isPlayerInsideDetectionArea(true);
    Step();
    EXPECT_FALSE(launcher.isLauncherActive());
    // The hero has been inside since before the reload ended, so the write of zero starts the
    // throw without a new entry.
    launcher.ReplaceTimerReady(0);
    Step();
    EXPECT_TRUE(launcher.isLauncherActive());
}

TEST_F(LauncherTest, WithoutALivingAreaTheThrowIsDroppedAndTheReloadStays) {
    area.isSquadAlive(false);
    launcher.ReplaceTimerReady(30);
    // The launch is requested directly, so neither the zone nor the timer has a part in this case.
    launcher.isStartLaunch(true);
    Step();
    EXPECT_FALSE(launcher.isLauncherActive());
    EXPECT_EQ(launcher.timerReady().value, 30);
}

// Two squads as near the base and as full: the throw goes to the one that came alive first, whatever order the
// areas were made in, as the living areas have stood in that order since the game began.
TEST_F(LauncherTest, OfTwoAreasAsNearAndAsFullTheOneAliveFirstIsStruck) {
    // The fixture's area was alive first, so it leaves the living areas and comes back only after
    // the mirror has joined them. Without this the throw would go to z 20.
    area.isSquadAlive(false);
    Step();
    GameEntity mirror = contexts.game.CreateEntity();
    mirror.isEnemyUnitArea(true);
    mirror.AddSquadCount(3);
    mirror.AddPosition({0, 0, -20});
    mirror.isSquadAlive(true);
    Step();
    area.isSquadAlive(true);
    MakeEnemy({0, 0, -20});
    launcher.isPlayerInsideDetectionArea(true);
    Step();
    ASSERT_TRUE(launcher.isLauncherActive());
    EXPECT_EQ(launcher.endPoisitionLauncher().value.z, -20.0f);
}

// The blast centre is z 20. The first enemy is 4.9 away and dies, while the second is exactly 5
// away and lives, so the limit itself is outside. The third stands right over the centre at height
// 6 and would die if height were ignored.
TEST_F(LauncherTest, TheBlastKillsByTrueDistanceBelowTheLimit) {
    GameEntity inside = MakeEnemy({0, 0, 24.9f});
    GameEntity atEdge = MakeEnemy({0, 0, 25});
    GameEntity above = MakeEnemy({0, 6, 20});
    // The landing point is added by hand because no throw has run in this test, and it must be
    // there when the explosion flag is handled.
    launcher.AddEndPoisitionLauncher({0, 0, 20});
    launcher.isNuclearExplosion(true);
    Step();
    EXPECT_EQ(inside.health().value, 0);
    EXPECT_EQ(atEdge.health().value, 10);
    EXPECT_EQ(above.health().value, 10);
}

TEST_F(LauncherTest, TheThrowSequenceBooksTheLandingThenTheEndAndGivesTheJoysticksBack) {
    engine::SceneObject& object = world.CreateObject("Launcher");
    auto& view = object.AddBehaviour<LauncherView>();
    view.jumpTNTAnumationDuration = 0.5f;
    engine::SceneObject& block = world.CreateObject("Block");
    view._launcher = &block.transform();
    GameEntity e = contexts.game.CreateEntity();
    view.Init(e);
    MakeEnemy({0, 0, 20});
    e.ReplaceTimerReady(0);
    e.isStartLaunch(true);
    bool landed = false;
    // The limit of 300 frames ends the test with a failure, not a hang, if the sequence never
    // books its end.
    for (int frame = 0; frame < 300 && !e.isEndLaunch(); ++frame) {
        Execute(systems);
        // The explosion flag is read between Execute and Finish and remembered, so it still counts
        // if it is gone by the time the loop ends.
        landed = landed || e.isNuclearExplosion();
        Finish(systems);
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(e.isEndLaunch());
    EXPECT_TRUE(joystick.joystickActive().value);
    // The joysticks are already back when the end is booked. The active flag and the animation
    // mark are checked after one more step, which handles the end.
    Step();
    EXPECT_FALSE(e.isLauncherActive());
    EXPECT_FALSE(rewards.isLaunchAnimationPlaying());
}

// 75 seconds are one minute and 15 seconds. 3605 seconds are 60 minutes and 5 seconds, and as no
// hours are shown the minutes wrap to 00.
TEST(ReloadLabel, ShowsMinutesAndSecondsOrReady) {
    EXPECT_EQ(base_buildings::ReloadLabel(0), "READY");
    EXPECT_EQ(base_buildings::ReloadLabel(75), "01:15");
    EXPECT_EQ(base_buildings::ReloadLabel(3605), "00:05");
}

}  // namespace
}  // namespace buildings_test
