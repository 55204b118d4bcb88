// Camera reveals of newly unlocked places: which place and camera, how long, and what is released afterwards.
#include "engine/ecs/members.h"
#include "game/levels/camera/game_camera_systems.h"
#include "game/levels/tutorial/future_state_systems.h"
#include "tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Drives the reveal systems with a set of indexed cameras, a joystick, an upgrade zone and a first
// building that is already bought. A test creates a place with an unlock level, ends a level-up
// animation and counts frames until a request for a certain camera appears. Index 0 is the camera
// the reveal returns to, so a second count gives its length. BootReveals has to run before Frame
// or FramesUntilCamera, and after any change to the config.
class RevealsTest : public TutorialTest {
protected:
    RevealsTest() {
        profile.AddUserDataPlayerLevel(1);
        joystick = contexts.game.CreateEntity();
        joystick.isJoystick(true);
        joystick.AddJoystickActive(true);
        zone = Placed("upgrade zone");
        zone.isPlayerUpgradeZone(true);
        for (int index : {0, 7, 8, 9, 10, 11, 14}) {
            GameEntity camera = contexts.game.CreateEntity();
            camera.isVirtualCamera(true);
            camera.AddVirtualCameraIndex(index);
            cameras[index] = camera;
        }
        // Bought from the start, so that reveals are not held back by a missing first purchase.
        first = Building("first", false);
        first.isFirstBuild(true);
        first.AddBuildPurchased(true);
    }
    // Kept out of the constructor so that a test can switch cutscenes off in the config first.
    void BootReveals() { reveals = std::make_unique<FutureStateSystems>(contexts, config, tweens, clock); }
    void Frame() { core_test::CoreTest::Frame(*reveals); }
    // The hero's level-up animation ends at the given level.
    void LevelUpTo(int level) {
        // The level is in place before the end marker appears, so whatever reacts to the marker
        // reads the new level.
        profile.ReplaceUserDataPlayerLevel(level);
        contexts.game.CreateEntity().destroyPlayerLevelUpAnimationTimerEnd(true);
    }
    // Frames until the camera request of the given index is raised; -1 when it never is within the limit.
    int FramesUntilCamera(int index, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Execute(*reveals);
            // Requests are read between Execute and Finish, before the frame's cleanup can remove
            // them.
            for (GameEntity request : Members(contexts.game, GameMatcher::RequestSetVirtualCameraLive))
                if (request.requestSetVirtualCameraLive().value == index) {
                    // The frame in which the request is found is still finished, so the next call
                    // starts on a fresh one.
                    Finish(*reveals);
                    return frame;
                }
            Finish(*reveals);
        }
        return -1;
    }

    std::unique_ptr<FutureStateSystems> reveals;
    std::map<int, GameEntity> cameras;
    GameEntity joystick, zone, first;
};

TEST_F(RevealsTest, ANewHeroLevelShowsTheBuildingItUnlocksThenGivesTheHeroBack) {
    BootReveals();
    GameEntity spawn = Building("spawn point", true);
    spawn.isBotSpawnPoint(true);
    // Equal to the level reached below, which makes this the place to reveal.
    spawn.AddPlayerLevelForActive(2);
    zone.isWaitingFinishedAllAnimation(true);
    LevelUpTo(2);
    EXPECT_EQ(FramesUntilCamera(7, 2), 1);
    EXPECT_TRUE(profile.isShowingBaseElementNow());
    EXPECT_FALSE(joystick.joystickActive().value);
    // Compares the pointers, so the camera must look at the spawn point's own transform and not
    // just at an equal position.
    EXPECT_EQ(cameras[7].virtualCameraLookAtTarget().value.get(), spawn.transform().value.get());
    // 1.5 s on the scaled clock, then the camera returns; the hero moves again a second later.
    const int back = FramesUntilCamera(0, 200);
    // 1.5 s is 90 frames at 60 a second; the tolerance of two frames accepts 88 to 92.
    EXPECT_NEAR(back / 60.0f, 1.5f, 2.0f / 60.0f);
    EXPECT_FALSE(profile.isShowingBaseElementNow());
    // The stick outlasts the reveal: the camera is on its way back, yet the hero still may not
    // move.
    EXPECT_FALSE(joystick.joystickActive().value);
    // One frame more than a second, to be past the edge.
    for (int i = 0; i < 61; ++i)
        Frame();
    EXPECT_TRUE(joystick.joystickActive().value);
    EXPECT_FALSE(zone.isWaitingFinishedAllAnimation()) << "released although the hero is not in the zone";
}

TEST_F(RevealsTest, WithCutscenesOffOnlyTheSkinTraderIsShown) {
    // Set before the systems are built from the config.
    config.disableCutscenes = true;
    BootReveals();
    GameEntity spawn = Building("spawn point", true);
    spawn.isBotSpawnPoint(true);
    spawn.AddPlayerLevelForActive(4);
    // Both places unlock at level 4, so only the kind of place can decide between them.
    GameEntity trader = Placed("skin trader");
    trader.isSkinTrader(true);
    trader.AddPlayerLevelForActive(4);
    LevelUpTo(4);
    EXPECT_EQ(FramesUntilCamera(14, 2), 1);
    EXPECT_FALSE(cameras[7].hasVirtualCameraLookAtTarget());
    const int back = FramesUntilCamera(0, 300);
    // The trader is shown for 2.5 s, or 150 frames, a second longer than the spawn point in the
    // test above.
    EXPECT_NEAR(back / 60.0f, 2.5f, 2.0f / 60.0f);
}

TEST_F(RevealsTest, BeforeTheFirstPurchaseOrOnABonusLevelAWaitingZoneIsReleasedAtOnce) {
    BootReveals();
    GameEntity spawn = Building("spawn point", true);
    spawn.isBotSpawnPoint(true);
    spawn.AddPlayerLevelForActive(2);
    for (bool bonus : {false, true}) {
        first.ReplaceBuildPurchased(!bonus);
        profile.isBonusLevelLaunch(bonus);
        zone.isWaitingFinishedAllAnimation(true);
        LevelUpTo(bonus ? 2 : 3);
        EXPECT_EQ(FramesUntilCamera(7, 2), -1) << bonus;
        EXPECT_FALSE(zone.isWaitingFinishedAllAnimation()) << bonus;
    }
}

TEST_F(RevealsTest, TheLauncherIsShownOnceARunOnLevelOne) {
    BootReveals();
    profile.ReplaceUserDataGameLevelNumber(1);
    GameEntity launcher = Building("launcher", false);
    launcher.isLauncher(true);
    launcher.AddActive(true);
    launcher.isTargetPoint(true);
    current.isGameStarted(true);
    // A limit of 1 demands the request in the very frame after the start.
    EXPECT_EQ(FramesUntilCamera(10, 1), 1);
    EXPECT_TRUE(profile.isAlreadyShowedLauncher());
    // Plays the reveal to its end, so that a running one is not what blocks the second try.
    FramesUntilCamera(0, 200);
    // Lowering the flag first makes the next line a real change, as at the start of another level.
    current.isGameStarted(false);
    current.isGameStarted(true);
    EXPECT_EQ(FramesUntilCamera(10, 2), -1);
}

TEST_F(RevealsTest, APausedGameHoldsTheReveal) {
    BootReveals();
    // A timer made by hand starts the wait without a place or a level-up.
    contexts.game.CreateEntity().AddShowNewUnlockedPlaceTimer(0.5f);
    clock.SetTimeScale(0.0f);
    // 120 frames would be four times the 0.5 s if the clock ran.
    EXPECT_EQ(FramesUntilCamera(0, 120), -1);
    clock.SetTimeScale(1.0f);
    // The timer needs 30 frames, and the limit leaves ten to spare.
    EXPECT_NE(FramesUntilCamera(0, 40), -1);
}

// After the first fight of a hero at level 1 the camera shows the hero's upgrade zone, the stick rests, the reveal's
// timer starts and a tutorial step is marked; at level 2 nothing happens.
TEST_F(RevealsTest, TheUpgradeZoneRevealFollowsOnlyALevelOneHerosFirstFight) {
    // Index 13 is not among the fixture's cameras, and this system needs it.
    GameEntity camera = contexts.game.CreateEntity();
    camera.isVirtualCamera(true);
    camera.AddVirtualCameraIndex(13);
    // Holds just the one system, so the fixture's reveals stay unbuilt and cannot add requests or
    // timers of their own.
    engine::ecs::Systems reveal;
    reveal.Add(MakeShowLevelUpgradeReactSystem(contexts));
    current.isGameStarted(true);
    current.AddAliveEnemiesCount(0);
    // Drops the event before raising it, so each call is a new change, and runs no cleanup, so the
    // results stay readable.
    auto fightEnds = [&] {
        current.eventKillAllEnemiesTweenEnd(false);
        current.eventKillAllEnemiesTweenEnd(true);
        reveal.Execute();
    };

    // Level 2 goes first because it must leave no trace; the level 1 run leaves a mark, a resting
    // stick and a timer.
    profile.ReplaceUserDataPlayerLevel(2);
    fightEnds();
    EXPECT_FALSE(profile.isMarkStepAsComplete());
    EXPECT_TRUE(joystick.joystickActive().value);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::ShowNewUnlockedPlaceTimer), 0);

    profile.ReplaceUserDataPlayerLevel(1);
    fightEnds();
    EXPECT_TRUE(profile.isMarkStepAsComplete());
    EXPECT_FALSE(joystick.joystickActive().value);
    EXPECT_EQ(camera.virtualCameraFollowTarget().value.get(), zone.transform().value.get());
    const auto requests = Members(contexts.game, GameMatcher::RequestSetVirtualCameraLive);
    // Must be an assert, as reading the front of an empty list is undefined.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().requestSetVirtualCameraLive().value, 13);
    const auto timers = Members(contexts.game, GameMatcher::ShowNewUnlockedPlaceTimer);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_FLOAT_EQ(timers.front().showNewUnlockedPlaceTimer().value, 2.5f);
}

}  // namespace
}  // namespace tutorial_test
