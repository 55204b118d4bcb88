// The way into the village and back: game time, the scenes, the interstitial timers and the visit's report.
#include "meta/infrastructure/village_scene_switch.h"
#include "meta_test_support.h"

namespace meta_test {
namespace {

// Drives the switch between game and village by flipping isMeta on the app state entity and
// running the systems. The scene work is replaced by hooks that write to the fixture's own fields,
// which the tests then read. Loading reports completion at once, so an entry is finished within
// the pass that handles it. Leaving takes longer: the village goes in the first frame, and the
// interface returns after the transition.
class VillageSwitch : public MetaTest {
protected:
    // Hides MetaTest::Boot and calls it after adding the switch's system, so that system is in the
    // list before the base boot runs.
    void Boot() {
        VillageSceneHooks hooks;
        hooks.villageLoaded = [this] { return loaded; };
        hooks.loadVillage = [this](std::function<void()> onLoaded) {
            loaded = true;
            onLoaded();
        };
        hooks.unloadVillage = [this] { loaded = false; };
        hooks.setGameInterfaceEnabled = [this](bool on) { interfaceOn = on; };
        hooks.setGameCamerasActive = [this](bool on) { camerasOn = on; };
        hooks.reportVisit = [this](int seconds) { visits.push_back(seconds); };
        // The last value, 30, is what an interstitial timer is cut to on leaving.
        VillageSceneSwitchSettings settings{2, 10, 5, 30};
        systems.Add(MakeMetaStateProcessingSystem(contexts, settings, hooks, dates, tweens));
        MetaTest::Boot();
        joystick = contexts.game.CreateEntity();
        joystick.AddJoystickActive(true);
        timer = contexts.game.CreateEntity();
        timer.AddInterstitialTimer(10);
    }
    StateEntity app() { return contexts.state.appStateEntity(); }

    bool loaded = false, interfaceOn = true, camerasOn = true;
    std::vector<int> visits;
    GameEntity joystick, timer;
};

TEST_F(VillageSwitch, EnteringStopsPlayAndLoadsTheVillageOnce) {
    Boot();
    app().isMeta(true);
    core_test::CoreTest::Execute(systems);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(interfaceOn);
    EXPECT_FALSE(camerasOn);
    EXPECT_TRUE(joystick.isTimeStopper());
    EXPECT_TRUE(profile.hasMetaEntryTime());
    EXPECT_EQ(timer.interstitialTimer().value, 0) << "at the entrance limit the timer runs out";
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::MetaLoadingEvent), 1) << "waits for the village's list";
}

TEST_F(VillageSwitch, LeavingUnloadsReportsWholeSecondsAndRestoresTheInterfaceAfterTheTransition) {
    Boot();
    app().isMeta(true);
    Frame();
    // 59.9 s is reported as 59: the visit is cut to whole seconds, not rounded.
    dates.Advance(59.9);
    // Entering ran the timer down to 0, so it is set above 30 here to make the cut visible.
    timer.ReplaceInterstitialTimer(40);
    app().isMeta(false);
    Frame();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(camerasOn);
    EXPECT_FALSE(joystick.isTimeStopper());
    EXPECT_EQ(visits, std::vector<int>{59});
    EXPECT_EQ(timer.interstitialTimer().value, 30) << "cut to the overtime";
    EXPECT_FALSE(interfaceOn);
    // 130 frames are about 2.2 s, enough to outlast the transition.
    for (int i = 0; i < 130; ++i)
        Frame();
    EXPECT_TRUE(interfaceOn);
}

// A window that stops time (the settings) under the disabled interface left the game standing still for good.
TEST_F(VillageSwitch, TheInterfaceComesBackWhileAnotherWindowStopsTime) {
    Boot();
    app().isMeta(true);
    Frame();
    app().isMeta(false);
    // With scaled time at zero, the wait before the interface returns has to run on real time.
    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 130; ++i)
        Frame();
    EXPECT_TRUE(interfaceOn);
}

TEST_F(VillageSwitch, LeavingWhenNotLoadedOnlyFreesTheJoystick) {
    Boot();
    joystick.isTimeStopper(true);
    // Both flips happen before a frame runs, so the system meets a request to leave with no
    // village loaded.
    app().isMeta(true);
    app().isMeta(false);
    Frame();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(visits.empty());
    EXPECT_FALSE(joystick.isTimeStopper());
    EXPECT_FALSE(joystick.joystickActive().value);
}

}  // namespace
}  // namespace meta_test
