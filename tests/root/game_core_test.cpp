// The game scene's root: the top list's order, focus and pause with the play time they store, and a clean
// tear-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/app/app_run.h"
#include "core/app/game_core.h"
#include "ecs/contexts.h"
#include "engine/ecs/system_names.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/date_time_source.h"
#include "root/top_lists.h"

using namespace app_test;

namespace {

// Boots the application headless and checks the game scene's root by what shows from outside:
// names in the system lists, entity flags, stored preferences and events heard. Most tests start
// through BootIntoMain, which has already run one frame; the one that listens for early events
// hooks up its listeners before booting. The play-time tests share a fixture that clears the
// profile, so each sets the level type and start time it needs. The last test opens one data
// folder twice, because a saved value counts only if a second application can read it.
std::vector<std::string> GameplayNames(const GameCoreSystems& list) {
    const engine::ecs::Systems* gameplay = engine::ecs::FindList(list, "GameSystems");
    return gameplay != nullptr ? engine::ecs::MemberNames(*gameplay) : std::vector<std::string>{};
}

// Returns after a single frame, enough for the entities that frame makes but not for the main
// menu, which comes only after the loading screen. A test that needs more has to run further
// frames itself.
std::unique_ptr<Application> BootIntoMain(const std::string& name, const std::filesystem::path& assets = {}) {
    auto app = HeadlessApp(FreshFolder(name), assets, "Main");
    app->Boot();
    app->RunFrame();
    return app;
}

}  // namespace

TEST(TopList, RunsStorageFirstTheStateTransitionsSeventhAndTheGeneratedListsLast) {
    auto app = BootIntoMain("top-list");
    // A second list over the booted application's contexts, built just to read its names; the test
    // never runs it.
    GameCoreSystems list(app->contexts(), app->run());
    // The comparison is exact, so a list added, dropped or moved at the top level has to be
    // changed here too. Note that input cleans up before its events, while the other contexts run
    // events before cleanup.
    std::vector<std::string> expected = {"DataStorageGroupSystems",
                                         "InputGroupSystems",
                                         "AudioSystems",
                                         "GameTimeStopperProcessingSystem",
                                         "UiTimeStopperProcessingSystem",
                                         "UserDataSystems",
                                         "ApplicationStateTransitionSystems",
                                         "AdvSystems",
                                         "AnalyticSystems",
                                         "GameSystems",
                                         "TearDownSystems",
                                         "AdvEventSystems",
                                         "AdvCleanupSystems",
                                         "AnalyticEventSystems",
                                         "AnalyticCleanupSystems",
                                         "GameEventSystems",
                                         "GameCleanupSystems",
                                         "InputCleanupSystems",
                                         "InputEventSystems",
                                         "StateEventSystems",
                                         "StateCleanupSystems",
                                         "UiEventSystems",
                                         "UiCleanupSystems"};
    EXPECT_EQ(engine::ecs::MemberNames(list), expected);
    std::vector<std::string> game = GameplayNames(list);
    // Must stop the test on a mismatch: GameplayNames returns an empty vector when it finds no
    // such list, and front() or game[36] would then read outside it. With 38 names, index 36 is
    // the last but one.
    ASSERT_EQ(game.size(), 38u);
    EXPECT_EQ(game.front(), "TutorialSystems");
    EXPECT_EQ(game[1], "SaveSystems");
    EXPECT_EQ(game[36], "NextStageStateHandler");
    EXPECT_EQ(game.back(), "AbilitySystems");
}

TEST(TopList, SkippedTutorialStartsTheGameplayListWithSaving) {
    // The config is changed in a copy, so the other tests keep the tutorial, and before the
    // application is made, so that boot sees it.
    auto assets = CopyOfAssets("top-list-skip-assets");
    WriteFile(assets / "Configs/Tutorial/TutorialConfig.json", R"({ "skipTutorial": true })");
    auto app = BootIntoMain("top-list-skip", assets);
    GameCoreSystems list(app->contexts(), app->run());
    std::vector<std::string> game = GameplayNames(list);
    // One fewer than the 38 of the full list: TutorialSystems is gone and saving moves up to the
    // front.
    ASSERT_EQ(game.size(), 37u);
    EXPECT_EQ(game.front(), "SaveSystems");
    EXPECT_EQ(game.back(), "AbilitySystems");
}

TEST(GameCore, FirstFrameMakesTheApplicationStateAndCurrentGameEntities) {
    auto app = BootIntoMain("core-frames");
    EXPECT_TRUE(app->contexts().state.isStaticAppState());
    EXPECT_TRUE(app->contexts().game.isStaticCurrentGame());
}

// Stands in for the loading and main-menu screens, which open on these events.
class Screens final : public engine::Object, public IAnyEnterGameListener, public IAnyMainMenuListener {
public:
    // Keeps a reference to the runtime, so the application must outlive this object. The frame
    // number is noted with each event because the test measures the gap between the two, not just
    // their order.
    explicit Screens(engine::Runtime& runtime) : runtime_(runtime) {}
    void OnAnyEnterGame(StateEntity) override { heard.push_back({"EnterGame", runtime_.frameCount()}); }
    void OnAnyMainMenu(StateEntity) override { heard.push_back({"MainMenu", runtime_.frameCount()}); }
    struct Heard {
        std::string what;
        std::int64_t frame;
    };
    std::vector<Heard> heard;

private:
    engine::Runtime& runtime_;
};

TEST(GameCore, AFirstRunReachesTheMainMenuThroughTheLoadingScreen) {
    auto app = HeadlessApp(FreshFolder("core-menu"), {}, "Main");
    Screens screens(app->runtime());
    StateEntity listener = app->contexts().state.CreateEntity();
    // Registered before Boot, so an event raised in the very first frames is heard as well.
    listener.AddAnyEnterGameListener(screens);
    listener.AddAnyMainMenuListener(screens);
    app->Boot();
    ASSERT_TRUE(RunUntil(
        *app, [&] { return screens.heard.size() >= 2; }, 600));
    EXPECT_EQ(screens.heard[0].what, "EnterGame");
    EXPECT_EQ(screens.heard[1].what, "MainMenu");
    // The shipped loading screen lasts a second.
    EXPECT_NEAR(static_cast<double>(screens.heard[1].frame - screens.heard[0].frame), 60, 2);
    EXPECT_TRUE(app->contexts().game.isUserData());
}

// The entity handle and the GameCore pointer both refer into the application, which owns what they
// point at; they are good only while `app` lives.
class PlayTime : public ::testing::Test {
protected:
    void SetUp() override {
        app = BootIntoMain("play-time");
        app->contexts().game.isUserData(true);  // made by the profile's systems when they run; kept otherwise
        profile = app->contexts().game.userDataEntity();
        // Each case sets the level type and start time it needs.
        if (profile.hasUserDataLevelType())
            profile.RemoveUserDataLevelType();
        if (profile.hasUserDataGameLevelStartPlayTime())
            profile.RemoveUserDataGameLevelStartPlayTime();
        core = app->runtime().world().FindBehaviour<GameCore>();
        // A fatal failure in SetUp keeps the test body from running, so the cases can use `core`
        // without checking it.
        ASSERT_NE(core, nullptr);
    }
    engine::DateTime Now() { return app->runtime().dates().LocalNow(); }
    engine::PreferenceStore& prefs() { return app->runtime().platform().prefs(); }

    std::unique_ptr<Application> app;
    GameEntity profile;
    GameCore* core = nullptr;
};

TEST_F(PlayTime, StoresWholeSecondsUnderTheLevelTypesKey) {
    struct Case {
        std::optional<LevelType> type;
        std::optional<double> startedSecondsAgo;
        const char* key;
        // The fraction is cut towards zero: 30.75 gives 30, and -5.5 gives -5, not -6. With no
        // start time a 0 is still written.
        int stored;
    } cases[] = {
        {LevelType::Main, 30.75, "last_time_game_closed", 30},
        {LevelType::Bonus, 12.0, "last_time_bonus_closed", 12},
        {LevelType::Main, std::nullopt, "last_time_game_closed", 0},
        {LevelType::Main, -5.5, "last_time_game_closed", -5},  // the clock went back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A marker no case expects. It shows that the 0 of the case without a start time was
        // really written, and reading back with 999 as the default makes a missing key fail too.
        prefs().SetInt(c.key, 999);
        // The start time of the case before is still on the profile; left there, it would spoil
        // the third case, which needs none.
        if (profile.hasUserDataGameLevelStartPlayTime())
            profile.RemoveUserDataGameLevelStartPlayTime();
        // Counted back from now, so -5.5 puts the start 5.5 seconds in the future.
        if (c.startedSecondsAgo)
            profile.AddUserDataGameLevelStartPlayTime(Now().AddSeconds(-*c.startedSecondsAgo));
        // Replace, since from the second case on the profile already has a level type. Each row
        // must name a type, as it is dereferenced here.
        profile.ReplaceUserDataLevelType(*c.type);
        core->SavePlayTime();
        EXPECT_EQ(prefs().GetInt(c.key, 999), c.stored);
    }
}

TEST_F(PlayTime, NoLevelTypeStoresNothing) {
    // A start time is given so that the missing level type is the one thing that can hold the
    // store back. The 7 must survive, and the bonus key must not appear in its place.
    profile.AddUserDataGameLevelStartPlayTime(Now().AddSeconds(-40));
    prefs().SetInt("last_time_game_closed", 7);
    core->OnApplicationFocus(false);
    EXPECT_EQ(prefs().GetInt("last_time_game_closed"), 7);
    EXPECT_FALSE(prefs().HasKey("last_time_bonus_closed"));
}

TEST_F(PlayTime, FocusAndPauseReachSubscribersStoreTheTimeAndMarkTheInterstitial) {
    // The interstitial schedule makes its entity with the game scene.
    app->contexts().game.isInterstitial(true);
    GameEntity interstitial = app->contexts().game.interstitialEntity();
    profile.AddUserDataLevelType(LevelType::Main);
    profile.AddUserDataGameLevelStartPlayTime(Now().AddSeconds(-20));
    std::vector<std::string> heard;
    app->run().AppFocus.Subscribe([&](bool v) { heard.push_back(v ? "focus" : "blur"); });
    app->run().AppPause.Subscribe([&](bool v) { heard.push_back(v ? "pause" : "resume"); });

    // Sent through the runtime as the platform's events are, so the whole path to GameCore is
    // tested, not just its methods.
    app->runtime().onAppEvent({engine::AppEventType::FocusLost});
    EXPECT_EQ(prefs().GetInt("last_time_game_closed"), 20);
    // The start was 20 seconds ago, so the next store is 20 + 3 = 23. Had the first store moved
    // the start time, it would be 3.
    app->runtime().simulatedDates()->Advance(3);
    app->runtime().onAppEvent({engine::AppEventType::Paused});
    EXPECT_EQ(prefs().GetInt("last_time_game_closed"), 23) << "the second change replaces the first";
    EXPECT_TRUE(interstitial.isOnApplicationPause());
    app->runtime().onAppEvent({engine::AppEventType::Resumed});
    EXPECT_FALSE(interstitial.isOnApplicationPause());
    // Resuming is heard as a pause event with false and brings no focus event of its own, hence
    // three entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume"}));
}

TEST(GameCore, ShutdownTearsDownAndSavesTheStore) {
    auto data = FreshFolder("core-shutdown");
    {
        auto app = HeadlessApp(data, {}, "Main");
        app->Boot();
        app->RunFrame();
        app->runtime().platform().prefs().SetInt("probe", 5);
        // Shut down and then destroyed at the end of the block, before the second application
        // opens the same folder.
        app->Shutdown();
    }
    // Not booted: the value must come from what the first run left in the folder, not from any
    // system's work.
    auto again = HeadlessApp(data, {}, "Main");
    EXPECT_EQ(again->runtime().platform().prefs().GetInt("probe"), 5);
}
