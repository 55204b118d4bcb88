// Application states: the loading-screen and transition chains, their frame timing, and the one-frame flags.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/app/application_state_transition_systems.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween_manager.h"
#include "meta/infrastructure/village_scene_switch.h"

namespace {

// Runs a hook inside the execute pass, standing where a raiser of the top list would stand.
class HookSystem final : public engine::ecs::IExecuteSystem {
public:
    // Holds a reference to the fixture's function, not a copy, so a test can assign a hook long
    // after the systems are built and it runs in the next execute pass.
    explicit HookSystem(std::function<void()>& hook) : hook_(hook) {}
    void Execute() override {
        if (hook_) {
            // Emptied before it runs, so a hook acts in one frame only, and one that assigns a
            // successor while running does not have it wiped out afterwards.
            auto run = std::move(hook_);
            hook_ = nullptr;
            run();
        }
    }

private:
    std::function<void()>& hook_;
};

// What one frame looked like after every execute system had run but before cleanup: the flags on
// the application state, then how many entities carry each timer or request.
struct FrameRecord {
    bool enterGame, loading, mainMenu, game, transition, restart;
    int loadTimers, transitionTimers, nextLevelRequests;
};

// Must be added after the systems it watches. One-frame flags and ended timers are taken away in
// the cleanup pass, so reading them after a frame has finished would miss them.
class RecordSystem final : public engine::ecs::IExecuteSystem {
public:
    RecordSystem(Contexts& contexts, std::vector<FrameRecord>& out) : contexts_(contexts), out_(out) {}
    void Execute() override {
        StateEntity s = contexts_.state.appStateEntity();
        auto count = [this](const engine::ecs::Matcher& m) { return MemberCount(contexts_.game, m); };
        out_.push_back({s.transitionEnterGame(), s.transitionLoading(), s.transitionMainMenu(), s.transitionGame(),
                        s.hasTransition(), s.transitionRestart(), count(GameMatcher::LoadTransitionTimer),
                        count(GameMatcher::TransitionTimer), count(GameMatcher::LoadNextGameLevel)});
    }

private:
    Contexts& contexts_;
    std::vector<FrameRecord>& out_;
};

// Drives the real transition systems one simulated sixtieth of a second at a time. A test assigns
// `early` or `late`, runs frames, then reads the records those frames left in `frames`.
class ApplicationStates : public ::testing::Test {
protected:
    void SetUp() override {
        gameConfig.screenTimeDuration = 0.5f;
        bonus.ExitTransitionDuration = 0.25f;
        meta.SceneTransitionDuration = 0;
        // Systems execute in the order they are added, so a flag raised by this hook is seen by
        // the transition list in the same frame.
        systems.Add<HookSystem>(early);  // where input and the profile stand
        systems.Add<ApplicationStateTransitionSystems>(
            contexts.state, contexts.game,
            ApplicationStateSettings{
                gameConfig, bonus, meta, clock, [this] {
                    // A village that is always there to leave.
                    VillageSceneHooks hooks;
                    hooks.villageLoaded = [] { return true; };
                    return MakeMetaStateProcessingSystem(contexts, {0, 0, 0, 0}, hooks, dates, tweens);
                }});
        // This one runs after the transition list, so the list can react to what it raises only in
        // the next frame, by which time cleanup has removed the raised component.
        systems.Add<HookSystem>(late);  // where the gameplay groups stand
        systems.Add<RecordSystem>(contexts, frames);
        systems.Add<StateCleanupSystems>(contexts.state);
        systems.Add<GameCleanupSystems>(contexts.game);
        // Makes the application state and current game entities, which app() and the recorder look
        // up, so no frame may run before it.
        systems.Initialize();
        profile = contexts.game.CreateEntity();
        profile.isUserData(true);
    }

    // The clock moves first, so timers subtract this frame's time; cleanup comes last, after the
    // recorder has taken its row.
    void Frame() {
        clock.BeginFrame(1.0 / 60.0);
        systems.Execute();
        systems.Cleanup();
    }
    // The 1-based frame (counted from now) in which `flag` first shows, or nullopt within `limit` frames.
    std::optional<int> FramesUntil(bool FrameRecord::*flag, int limit = 200) {
        // Frames recorded earlier are left out of the count: with one already there, a flag first
        // seen in the 32nd row gives 32 - 1 = 31.
        std::size_t start = frames.size();
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (frames.back().*flag)
                return static_cast<int>(frames.size() - start);
        }
        return std::nullopt;
    }
    StateEntity app() { return contexts.state.appStateEntity(); }

    Contexts contexts;
    engine::FrameClock clock;
    GameConfig gameConfig;
    BonusLevelSettingsConfig bonus;
    MetaConfig meta;
    engine::SimulatedDateTimeSource dates{engine::DateTime::FromUnixSeconds(1'767'225'600)};
    engine::TweenManager tweens;
    engine::ecs::Systems systems;
    // The hook systems refer to these two directly; assigning one between frames scripts the next
    // frame.
    std::function<void()> early, late;
    std::vector<FrameRecord> frames;
    GameEntity profile;
};

}  // namespace

TEST_F(ApplicationStates, InitialisingMakesTheStateAndCurrentGameEntities) {
    EXPECT_TRUE(contexts.state.isStaticAppState());
    EXPECT_TRUE(contexts.game.isStaticCurrentGame());
}

TEST_F(ApplicationStates, EnterGameShowsTheLoadingScreenThenTheMainMenuForOneFrame) {
    early = [this] { app().transitionEnterGame(true); };
    auto frame = FramesUntil(&FrameRecord::mainMenu);
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, 30) << "0.5 s at 60 frames a second, the first decrement in the raising frame";
    EXPECT_TRUE(frames.front().enterGame);
    // The hook runs ahead of the list, so the timer already exists in the raising frame and 0.5 s
    // * 60 = 30 frames includes that one.
    EXPECT_EQ(frames.front().loadTimers, 1);
    EXPECT_FALSE(frames[1].enterGame) << "one-frame flag";
    Frame();
    EXPECT_FALSE(frames.back().mainMenu) << "one-frame flag";
    EXPECT_EQ(frames.back().loadTimers, 0) << "the ended timer went at the end of its frame";
}

// A zero duration must not cost a frame: the timer is made, found ended and answered within a
// single pass, for the loading screen and the transition alike.
TEST_F(ApplicationStates, ZeroDurationsEndInTheRaisingFrame) {
    gameConfig.screenTimeDuration = 0;
    early = [this] { app().transitionEnterGame(true); };
    EXPECT_EQ(FramesUntil(&FrameRecord::mainMenu), 1);
    early = [this] { app().AddTransition(0); };
    EXPECT_EQ(FramesUntil(&FrameRecord::game), 1);
}

TEST_F(ApplicationStates, TransitionRaisedByAGameplayGroupStillStartsItsTimer) {
    // A bonus-level entry raises Transition after this list has run; the cleanup removes it before the next frame.
    late = [this] { app().AddTransition(0.5f); };
    // The raising frame is frames[0]. The transition is still recorded there, because the recorder
    // runs after the late hook and before cleanup.
    Frame();
    ASSERT_TRUE(frames.back().transition);
    auto frame = FramesUntil(&FrameRecord::game);
    ASSERT_TRUE(frame) << "the timer must start from the noted duration";
    // frames[1] is the first frame in which the list can act, and the Transition component is gone
    // by then, so the duration has to have been kept elsewhere.
    EXPECT_EQ(frames[1].transitionTimers, 1);
    // Thirty frames each find time left and subtract a sixtieth; the thirty-first finds none and
    // raises the flag. The loading timer above needs only 30 for the same half second.
    EXPECT_EQ(*frame, 31) << "created the next frame, tested before each subtraction";
    EXPECT_TRUE(contexts.game.currentGameEntity().isGameStarted());
    Frame();
    EXPECT_EQ(frames.back().transitionTimers, 0);
    EXPECT_FALSE(frames.back().game);
}

// Restart skips the loading screen: no load timer is made, even though the fixture's screen time
// is 0.5 s.
TEST_F(ApplicationStates, RestartReachesTheMainMenuInTheSameFrameWithoutATimer) {
    early = [this] { app().transitionRestart(true); };
    Frame();
    EXPECT_TRUE(frames.back().mainMenu);
    EXPECT_EQ(frames.back().loadTimers, 0);
}

TEST_F(ApplicationStates, CompleteLevelAsksForTheNextLevelAndLoadsThroughTheLoadingScreen) {
    early = [this] { app().transitionCompleteLevel(true); };
    Frame();
    EXPECT_TRUE(frames.back().loading);
    // The request for the next level lives for one frame; the count falls back to zero in the next
    // record.
    EXPECT_EQ(frames.back().nextLevelRequests, 1);
    EXPECT_EQ(frames.back().loadTimers, 0) << "Loading is seen only in the next frame";
    Frame();
    EXPECT_EQ(frames.back().nextLevelRequests, 0);
    EXPECT_EQ(frames.back().loadTimers, 1);
    // The frame just run made the timer and took its first sixtieth, which leaves 29 of the 30.
    EXPECT_EQ(FramesUntil(&FrameRecord::mainMenu), 29);
}

TEST_F(ApplicationStates, LeavingAWonBonusLevelUsesTheExitTimeAndTheMainMenuEndsTheRequest) {
    // The pending change to the main level type is what selects the exit time: 0.25 s * 60 = 15
    // frames. Without it this would be the 30-frame case.
    profile.AddUserDataLevelTypeChangeRequest(LevelType::Main);
    early = [this] { app().transitionEnterGame(true); };
    auto frame = FramesUntil(&FrameRecord::mainMenu);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(*frame, 15, 1) << "0.25 s rather than the screen's 0.5 s";
    // Reaching the main menu uses the request up, so a later load would go by the ordinary screen
    // time again.
    EXPECT_FALSE(profile.hasUserDataLevelTypeChangeRequest());
}

TEST_F(ApplicationStates, PlayStartsOnGameAndEndsOnVictoryOrDefeat) {
    profile.AddTutorialCurrentStep(3);
    const std::vector<std::function<void(StateEntity)>> ends = {[](StateEntity s) { s.transitionVictory(true); },
                                                                [](StateEntity s) { s.transitionDefeat(true); }};
    // Both endings run on the same fixture, so the second pass also shows that play can start
    // again after it has ended.
    for (const auto& end : ends) {
        early = [this] { app().transitionGame(true); };
        Frame();
        EXPECT_TRUE(contexts.game.currentGameEntity().isGameStarted());
        early = [this, &end] { end(app()); };
        Frame();
        EXPECT_FALSE(contexts.game.currentGameEntity().isGameStarted());
    }
}

TEST_F(ApplicationStates, TimersStandStillWhileTimeIsStopped) {
    early = [this] { app().transitionEnterGame(true); };
    // The hook still fires while time is stopped and the timer is made, but each frame subtracts
    // zero. A hundred frames, over three times the usual 30, therefore bring no main menu.
    clock.SetTimeScale(0);
    EXPECT_FALSE(FramesUntil(&FrameRecord::mainMenu, 100));
    clock.SetTimeScale(1);
    EXPECT_TRUE(FramesUntil(&FrameRecord::mainMenu, 40));
}

TEST_F(ApplicationStates, LeavingTheVillageTimesTheWayBackIntoPlay) {
    // The village's transition time is 0 in this fixture.
    early = [this] { app().isMeta(true); };
    Frame();
    EXPECT_FALSE(frames.back().transition) << "entering raises nothing";
    early = [this] { app().isMeta(true); };  // its own value: nothing
    Frame();
    EXPECT_FALSE(frames.back().transition);
    // Only the change from true to false raises a transition. Its length is the village's zero
    // duration, so the game flag follows in the same record.
    early = [this] { app().isMeta(false); };
    Frame();
    EXPECT_TRUE(frames.back().transition);
    EXPECT_TRUE(frames.back().game) << "a zero transition raised inside the list ends in the same frame";
}
