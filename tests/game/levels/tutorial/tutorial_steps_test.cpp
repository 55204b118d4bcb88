// The main tutorial's step machine and its step conditions: what each step points at, how steps move on, what is
// reported, and the level-by-level road a new player takes.
#include "game/levels/tutorial/tutorial_steps.h"
#include "engine/platform/preference_store.h"
#include "tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Walks the booted tutorial list through its steps by writing the game state that each step waits
// for. A step change goes through the profile: the machine points at a target, stores and reports
// the step, and the step's condition later raises a completion mark that moves the number on.
// Closing steps need no condition and pass on in the following frame, which is why frame counts
// differ between tests. Most reactions also need the level started, so tests call StartLevel or
// set the flag themselves.
class StepMachineTest : public TutorialTest {
protected:
    StepMachineTest() { Boot(); }

    GameEntity StarterPile() {
        GameEntity pile = Placed("starter money");
        pile.isStack(true);
        pile.isStarterMoney(true);
        pile.AddCount(5);
        return pile;
    }
    bool Reported() const { return profile.isUserDataSendAnalyticTutorialStepChanged(); }
    // One frame split, so the one-frame report flag can be seen before cleanup.
    void FrameSeeingFlags() {
        // Calling Execute and Finish apart is one whole frame, with room between them for the look
        // at the flag.
        Execute(*list);
        reported = Reported();
        Finish(*list);
    }
    // Copy of the flag taken before cleanup; it holds the answer for the latest split frame.
    bool reported = false;
};

TEST_F(StepMachineTest, ANewProfileIsPointedAtTheStarterMoneyWhenItsFirstLevelStarts) {
    GameEntity pile = StarterPile();
    profile.ReplaceTutorialCurrentStep(0);  // the profile is written while the level loads
    Frame();
    EXPECT_FALSE(pile.isTargetPoint());
    // Tests for the key itself, since a stored step 0 could not be told from a default of 0.
    EXPECT_FALSE(prefs->HasKey(kTutorialStepPreference));

    current.isGameStarted(true);
    FrameSeeingFlags();
    EXPECT_TRUE(pile.isTargetPoint());
    EXPECT_TRUE(reported);
    EXPECT_EQ(prefs->GetInt(kTutorialStepPreference), 0);

    // Entering play again with the same step points again but reports nothing new.
    pile.isTargetPoint(false);
    // Writing the same value still counts as a change for the machine. The stored step is already
    // 0, so there is nothing new to report.
    profile.ReplaceTutorialCurrentStep(0);
    FrameSeeingFlags();
    EXPECT_TRUE(pile.isTargetPoint());
    EXPECT_FALSE(reported);
}

TEST_F(StepMachineTest, AContinuedGameWaitsForThePlayStateToApplyTheStep) {
    GameEntity pile = StarterPile();
    // The start type is the only difference in setup from a new profile, whose pile is marked once
    // its level starts.
    profile.ReplaceUserDataGameLevelStartType("continue");
    profile.ReplaceTutorialCurrentStep(0);
    Frame();
    StartLevel();
    EXPECT_FALSE(pile.isTargetPoint());
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::TutorialFakeChangeStepRequest), 0);
}

TEST_F(StepMachineTest, MarksRaisedTogetherAdvanceOneStepAndAreSaved) {
    StartLevel();
    profile.ReplaceTutorialCurrentStep(1);
    Frame();
    // Two entities carry the mark in the same frame, and the step must go from 1 to 2, not to 3.
    contexts.game.CreateEntity().isMarkStepAsComplete(true);
    profile.isMarkStepAsComplete(true);
    // Split from Finish because the save trigger is read before cleanup.
    Execute(*list);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(profile.systemTriggerSaveData());
    Finish(*list);
    // Another frame shows that no second mark was left over to move the step later.
    Frame();
    EXPECT_EQ(Step(), 2);
}

TEST_F(StepMachineTest, ClosingStepsClearTargetsAndPassOnByThemselves) {
    StartLevel();
    // Each closing step takes two frames: step 6 clears the target in the first and becomes 7 in
    // the second. The last value, 16, leaves the profile at 17 for the check after the loop.
    for (int closing : {6, 9, 12, 16}) {
        GameEntity target = Placed("target");
        target.isTargetPoint(true);
        profile.ReplaceTutorialCurrentStep(closing);
        Frame();
        EXPECT_FALSE(target.isTargetPoint()) << closing;
        EXPECT_EQ(Step(), closing) << closing;
        Frame();
        EXPECT_EQ(Step(), closing + 1) << closing;
    }
    // Step 17 ends the tutorial, and then nothing moves it but plain marks.
    EXPECT_TRUE(profile.tutorialEnded().value);
}

TEST_F(StepMachineTest, OnABonusLevelTheStepMachineDoesNothing) {
    GameEntity pile = StarterPile();
    profile.isBonusLevelLaunch(true);
    StartLevel();
    profile.ReplaceTutorialCurrentStep(0);
    Frame();
    EXPECT_FALSE(pile.isTargetPoint());
    EXPECT_FALSE(prefs->HasKey(kTutorialStepPreference));
}

TEST_F(StepMachineTest, OnlyAShownLauncherOrAirportBecomesTheTarget) {
    StartLevel();
    GameEntity hiddenLauncher = Building("hidden launcher", true);
    hiddenLauncher.isLauncher(true);
    GameEntity launcher = Building("launcher", false);
    launcher.isLauncher(true);
    // At step 8 both launchers exist, and only their hidden state differs.
    profile.ReplaceTutorialCurrentStep(8);
    Frame();
    EXPECT_FALSE(hiddenLauncher.isTargetPoint());
    EXPECT_TRUE(launcher.isTargetPoint());
}

// Level 0: money, first building, flag; the hero-upgrade step is skipped when the trader never asked for it.
TEST_F(StepMachineTest, LevelZeroLeadsFromTheMoneyToTheFlag) {
    GameEntity pile = StarterPile();
    GameEntity first = Building("first building", false);
    first.isFirstBuild(true);
    first.AddBuildPurchased(false);
    GameEntity flag = Placed("flag");
    flag.isWinnerFlag(true);
    profile.ReplaceTutorialCurrentStep(0);
    StartLevel();
    ASSERT_TRUE(pile.isTargetPoint());

    // Silver in hand and an empty pile are the state after the money has been picked up.
    profile.ReplaceUserDataSilver(5);
    pile.ReplaceCount(0);
    Frames(3);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(first.isTargetPoint());
    EXPECT_FALSE(pile.isTargetPoint());

    // The purchase completes step 1 and takes the mark off the building.
    first.ReplaceBuildPurchased(true);
    Frames(2);
    EXPECT_EQ(Step(), 2);
    EXPECT_FALSE(first.isTargetPoint());

    // Takes the step from 2 straight to 5, past the hero upgrade.
    flag.AddAvailableWinnerFlag(true);
    Frames(2);
    EXPECT_EQ(Step(), 5);
    EXPECT_TRUE(flag.isTargetPoint());

    contexts.game.CreateEntity().isTutorialFlagCaptured(true);
    // The capture leads to closing step 6, which then passes on to 7, so more frames are needed
    // than for a plain step.
    Frames(3);
    EXPECT_EQ(Step(), 7);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::TargetPoint), 0);
}

TEST_F(StepMachineTest, CapturingTheFirstFlagBeforeBuyingJumpsToTheCapture) {
    StartLevel();
    profile.ReplaceTutorialCurrentStep(1);
    Frame();
    contexts.game.CreateEntity().isTutorialFlagCaptured(true);
    // A single frame, so the test sees step 6 itself before it passes on to 7.
    Frame();
    EXPECT_EQ(Step(), 6);
}

// Level 1: the launcher, a guarded villager, then the flag.
TEST_F(StepMachineTest, LevelOneLeadsThroughTheLauncherAndTheVillager) {
    profile.ReplaceUserDataGameLevelNumber(1);
    profile.ReplaceTutorialCurrentStep(7);
    // Hidden at first, which keeps the tutorial waiting at step 7.
    GameEntity launcher = Building("launcher", true);
    launcher.isLauncher(true);
    GameEntity villager = Placed("villager");
    villager.isVillager(true);
    villager.isLockedVillager(true);
    villager.AddIndex(3);
    StartLevel();

    launcher.ReplaceBuildHide(false);
    Frames(2);
    EXPECT_EQ(Step(), 8);
    EXPECT_TRUE(launcher.isTargetPoint());

    launcher.isLauncherStartAnimation(true);
    // The start of the launcher ends step 8; step 9 closes by itself and leaves 10.
    Frames(4);
    EXPECT_EQ(Step(), 10);
    EXPECT_FALSE(launcher.isTargetPoint());

    // The guards' fall opens the cage: the lock goes as the villager's step comes.
    villager.isLockedVillager(false);
    // Raised after the lock is gone, so the villager can be chosen as a target when step 11
    // begins.
    villager.isAllEnemyAroundIsDown(true);
    Frames(2);
    EXPECT_EQ(Step(), 11);
    EXPECT_TRUE(villager.isTargetPoint());

    villager.isFreeVillager(true);
    // The freed villager ends step 11; closing step 12 follows and passes on to 13.
    Frames(4);
    EXPECT_EQ(Step(), 13);
    EXPECT_FALSE(villager.isTargetPoint());

    contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
    Frames(2);
    EXPECT_EQ(Step(), 14);
}

TEST_F(StepMachineTest, LevelOnesFlagSkipsTheLauncherAndVillagerSteps) {
    profile.ReplaceUserDataGameLevelNumber(1);
    profile.ReplaceTutorialCurrentStep(8);
    StartLevel();
    // The capture moves the step from 8 to 14 at once, with no launcher or villager in the level.
    contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
    Frames(2);
    EXPECT_EQ(Step(), 14);
}

TEST_F(StepMachineTest, AVillagerFreedFromTheSaveOrWhileTheFreeTntIsReadyDoesNotCount) {
    profile.ReplaceUserDataGameLevelNumber(1);
    profile.ReplaceTutorialCurrentStep(11);
    // The saved entry's number 2 equals the index of the restored villager below, which is how the
    // two are matched.
    profile.AddListOfFreeVillagers(std::vector<SaveVillagerOnBattlefield>{{true, 2}});
    StartLevel();
    GameEntity restored = Placed("restored");
    restored.isVillager(true);
    restored.AddIndex(2);
    restored.isFreeVillager(true);
    Frames(2);
    EXPECT_EQ(Step(), 11);

    // The second villager's index 5 is not in the save, so here only the ready reward can keep the
    // step at 11.
    GameEntity rewards = contexts.game.CreateEntity();
    rewards.isTNTAndElitraRewardGroup(true);
    rewards.isRewardTNTReady(true);
    GameEntity freed = Placed("freed");
    freed.isVillager(true);
    freed.AddIndex(5);
    freed.isFreeVillager(true);
    Frames(2);
    EXPECT_EQ(Step(), 11);
}

// Level 2: the airport, then the flight or the flag ends the tutorial.
TEST_F(StepMachineTest, TheElytraStepsPlayFromTheAirportsUnlockLevel) {
    GameEntity airport = Building("airport", true);
    airport.isElytraAirport(true);
    airport.AddElytraUnlockLevelNumber(2);
    profile.ReplaceUserDataGameLevelNumber(1);
    profile.ReplaceTutorialCurrentStep(14);
    StartLevel();
    GameEntity flight = contexts.game.CreateEntity();
    // The flight is active while the level is 1 and the airport unlocks at 2, so it must not
    // count.
    flight.AddElytraActive(true);
    Frames(2);
    EXPECT_EQ(Step(), 14) << "below the unlock level the flight does not count";

    profile.ReplaceUserDataGameLevelNumber(2);
    // Showing the airport after the level has reached 2 is what brings step 15.
    airport.ReplaceBuildHide(false);
    Frames(2);
    EXPECT_EQ(Step(), 15);
    EXPECT_TRUE(airport.isTargetPoint());

    // The value was true already; writing it again makes the change that the flight's condition
    // reacts to.
    flight.ReplaceElytraActive(true);
    // Step 15 ends, 16 closes by itself and 17 sets the ended flag, hence three frames.
    Frames(3);
    EXPECT_EQ(Step(), 17);
    EXPECT_TRUE(profile.tutorialEnded().value);
}

TEST_F(StepMachineTest, AFlagOnTheAirportsLevelEndsTheTutorialWithoutAFlight) {
    // Visible from the start, as the test begins at step 15 with the airport already open.
    GameEntity airport = Building("airport", false);
    airport.isElytraAirport(true);
    airport.AddElytraUnlockLevelNumber(2);
    profile.ReplaceUserDataGameLevelNumber(2);
    profile.ReplaceTutorialCurrentStep(15);
    StartLevel();
    contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
    Frames(3);
    EXPECT_TRUE(profile.tutorialEnded().value);
    EXPECT_EQ(Step(), 17);
}

TEST_F(StepMachineTest, TheTutorialEntityIsMadeOnceHoweverOftenTheEndFlagIsWritten) {
    // Each write gets its own frame, so the systems react three times rather than once to a merged
    // change.
    for (int i = 0; i < 3; ++i) {
        profile.ReplaceTutorialEnded(false);
        Frame();
    }
    EXPECT_TRUE(contexts.game.isTutorial());
    EXPECT_TRUE(contexts.game.tutorialEntity().isTutorialStarted());
}

TEST(TutorialStepNamesTest, NamesAreTheReportedSpellings) {
    // Steps outside the table, here 18 and -1, come back as plain numbers. The listed spellings
    // reach the analytics log, so "firstFlagAvaliable" has to stay exactly so.
    const std::vector<std::pair<int, std::string>> main{{0, "initialization"},
                                                        {5, "firstFlagAvaliable"},
                                                        {13, "ts3_firstVillagerSavedOrNoAliveEnemies"},
                                                        {17, "tutorialEnded"},
                                                        {18, "18"},
                                                        {-1, "-1"}};
    for (const auto& [step, name] : main)
        EXPECT_EQ(TutorialStepName(step), name) << step;
    // The bonus table starts at 1000, so a main step such as 5 is outside it and is returned as
    // its number.
    const std::vector<std::pair<int, std::string>> bonus{{1000, "bonusInitialization"},
                                                         {1001, "AbilityButtonFirstTimeAvailable"},
                                                         {1007, "BonusTutorialEnded"},
                                                         {1008, "1008"},
                                                         {5, "5"}};
    for (const auto& [step, name] : bonus)
        EXPECT_EQ(BonusTutorialStepName(step), name) << step;
}

}  // namespace
}  // namespace tutorial_test
