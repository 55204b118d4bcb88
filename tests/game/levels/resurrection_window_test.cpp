// The resurrection window: it opens on the hero's death on a bonus level, shows its restart button after three
// seconds of game time, resurrects only with an advert ready and restarts the level from its beginning.
#include "levels_test_support.h"

#include "engine/ui/button.h"
#include "game/levels/bonus/resurrection_window.h"

namespace levels_test {
namespace {

class Resurrection : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        engine::SceneObject& object = world.CreateObject("Resurrection");
        view = &object.AddBehaviour<ResurrectionWindow>();
        engine::SceneObject& restart = world.CreateObject("Restart", &object.transform());
        engine::SceneObject& resurrect = world.CreateObject("Resurrect", &object.transform());
        view->LevelRestartButton = engine::Ref<engine::UiButton>(&restart.AddBehaviour<engine::UiButton>());
        view->ResurrectionButton = engine::Ref<engine::UiButton>(&resurrect.AddBehaviour<engine::UiButton>());
        // Added before Start, because Start initialises all systems added so far.
        systems.Add<ResurrectionWindowSystems>(contexts, clock);
        window = contexts.ui.CreateEntity();
        view->Init(window);
        // The component has to exist before a test replaces it; false means that no advert is
        // ready yet.
        window.AddUIRewardReady(false);
        Start();
        hero = contexts.game.CreateEntity();
        hero.isPlayer(true);
        hero.AddMaxHealth(50);
        // Health 0 out of 50 is a dead hero, and the maximum is the value a restart has to bring
        // back.
        hero.AddHealth(0);
    }
    bool RestartShown() { return view->LevelRestartButton->object().activeSelf(); }

    ResurrectionWindow* view = nullptr;
    UiEntity window;
    GameEntity hero;
};

// Checks both sides of the delay: frames pass while the clock stands and nothing may show, then
// the same clock runs and the button must appear.
TEST_F(Resurrection, TheRestartButtonShowsThreeSecondsAfterOpeningAndNotWhileTimeStands) {
    EXPECT_FALSE(window.setActive().value);
    contexts.ui.CreateEntity().isResurrectionWindowOpeningEvent(true);
    Frames(1);
    EXPECT_TRUE(window.setActive().value);
    EXPECT_FALSE(RestartShown());
    clock.SetTimeScale(0);
    // At 60 frames a second this is four seconds of frames, longer than the delay, so a timer
    // counting frames or real time would show the button here.
    Frames(240);
    EXPECT_FALSE(RestartShown());
    clock.SetTimeScale(1);
    // Three seconds are 180 frames, plus one to get past the limit. None of the 240 frames before
    // may have counted.
    Frames(181);
    EXPECT_TRUE(RestartShown());
}

TEST_F(Resurrection, ResurrectingNeedsAReadyAdvertAndAGrantBringsTheHeroBackAtOnce) {
    contexts.ui.CreateEntity().isResurrectionWindowOpeningEvent(true);
    Frames(1);
    // Without a ready advert the click must change nothing: the window stays open and no result is
    // awaited.
    view->ResurrectionButton->Click();
    Frames(1);
    EXPECT_TRUE(window.setActive().value);
    EXPECT_FALSE(window.isWaitAdvResult());
    window.ReplaceUIRewardReady(true);
    // The same click now closes the window and leaves it waiting. The hero is not back yet, as
    // that takes the grant set below.
    view->ResurrectionButton->Click();
    Frames(1);
    EXPECT_FALSE(window.setActive().value);
    EXPECT_TRUE(window.isWaitAdvResult());
    window.isResurrectionButtonActivate(true);
    // The frame is split here: the respawn event is checked between Execute and Finish, before the
    // rest of the frame can clear it away.
    Execute(systems);
    EXPECT_EQ(profile().userDataBonusLevelContinueForAd().value, 1);
    GameEntity respawn = FirstMember(contexts.game, GameMatcher::PlayerRespawnEvent);
    ASSERT_FALSE(respawn.null());
    // A respawn without a Delay component is what bringing the hero back at once means here.
    EXPECT_FALSE(respawn.hasDelay());
    Finish(systems);
}

TEST_F(Resurrection, ARestartHealsTheHeroAndReloadsTheLevel) {
    // Start has already loaded the level, so the count is compared with its value before the
    // click; exactly one further load is allowed.
    const int loads = profile().userDataGameLevelCount().value;
    contexts.ui.CreateEntity().isLevelRestartButtonClickEvent(true);
    Frames(3);
    EXPECT_EQ(hero.health().value, 50);
    EXPECT_EQ(profile().userDataGameLevelCount().value, loads + 1);
}

}  // namespace
}  // namespace levels_test
