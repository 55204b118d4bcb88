// The tutorial rules that no list registers, run on their own: what each would do if it were registered.
#include "game/levels/tutorial/idle_tutorial_systems.h"
#include "tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Gives each test an empty system list, to which Run adds the one rule under test. The test then
// writes the state that rule reacts to, steps the list and reads the result from the profile or
// the entity. Tests that read marks or save triggers call Execute alone, so that they look before
// the frame's cleanup.
class IdleTutorialTest : public TutorialTest {
protected:
    // The list takes over ownership of the system, which lives until the fixture goes.
    void Run(std::unique_ptr<engine::ecs::ISystem> system) { idle.Add(std::move(system)); }
    void Frame() { core_test::CoreTest::Frame(idle); }
    engine::ecs::Systems idle;
};

TEST_F(IdleTutorialTest, TheElytraBypassMarksStep15OnLevel2Only) {
    Run(idle_tutorial::MakeElytraWasntUsedBypassStepSystem(contexts.game));
    profile.ReplaceTutorialCurrentStep(15);
    GameEntity target = Placed("target");
    target.isTargetPoint(true);
    // Level 1 comes first because it must change nothing, so level 2 starts with the same step,
    // the same target and no mark.
    for (auto [level, marked] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}}) {
        profile.ReplaceUserDataGameLevelNumber(level);
        contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
        Execute(idle);
        EXPECT_EQ(profile.isMarkStepAsComplete(), marked) << level;
        EXPECT_EQ(target.isTargetPoint(), !marked) << level;
        // Cleanup waits until the checks are done, as it may take the marks with it.
        Finish(idle);
    }
}

TEST_F(IdleTutorialTest, TheSecondHeroLevelOnLevel0MarksTheStep) {
    Run(idle_tutorial::MakePlayerReachedSecondLevelStepSystem(contexts.game));
    profile.AddUserDataPlayerLevel(2);
    profile.isPlayerLevelUp(true);
    Execute(idle);
    EXPECT_TRUE(profile.isMarkStepAsComplete());
}

TEST_F(IdleTutorialTest, TheSkipRuleResetsTheStepOfAnEndedTutorial) {
    Run(idle_tutorial::MakeSkipTutorialByConfigBlockSystem(contexts.game));
    profile.ReplaceTutorialCurrentStep(9);
    profile.ReplaceTutorialEnded(true);
    // Step 9 together with the ended flag is the state the rule undoes.
    Execute(idle);
    EXPECT_EQ(profile.tutorialCurrentStep().value, 0);
    EXPECT_TRUE(profile.systemTriggerSaveData());
}

TEST_F(IdleTutorialTest, TheFocusTimerCountsDownThenGoes) {
    Run(idle_tutorial::MakeTutorialTimerExecuteSystem(contexts.game));
    GameEntity timer = contexts.game.CreateEntity();
    // One frame of 1/60 s leaves about 0.033 s.
    timer.AddTutorialTimerCounter(0.05f);
    Frame();
    EXPECT_NEAR(timer.tutorialTimerCounter().value, 0.05f - 1.0f / 60.0f, 1e-5f);
    // Five frames in all last about 0.083 s, well past 0.05 s, so rounding cannot keep the timer
    // alive.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(timer.hasTutorialTimerCounter());
}

TEST_F(IdleTutorialTest, AbilityButtonsStayHiddenBeforeTheBonusLesson) {
    Run(idle_tutorial::MakeBonusLevelAbilityVisibilityChangeReactingSystem(contexts.game, contexts.ui));
    UiEntity button = contexts.ui.CreateEntity();
    button.AddAbilityButton(nullptr);
    // Starts visible, so the false read below must come from the system.
    button.AddSetActive(true);
    Frame();
    EXPECT_FALSE(button.setActive().value);
}

}  // namespace
}  // namespace tutorial_test
