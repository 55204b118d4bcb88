// Buttons raise their Input flag once a tap; the button systems turn the flags into state changes.
#include "engine/ui/button.h"
#include "core/common/core_test_support.h"
#include "core/input/button_systems.h"
#include "core/input/ui_button.h"
#include "engine/core/log.h"
#include "engine/ecs/members.h"
#include "engine/ui/graphic.h"

namespace core_test {
namespace {

// Counts the entities a trigger gathers in each pass.
class CountingSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    // The counter is kept by reference and must outlive the system; it sums over all passes until
    // the test ends.
    CountingSystem(InputContext& input, engine::ecs::Trigger trigger, int& count)
        : ReactiveSystem(input, trigger), count_(count) {}

private:
    // Adds entities, not passes, so two flagged entities gathered in one pass count as two.
    void Execute(InputEntities entities) override { count_ += static_cast<int>(entities.size()); }
    int& count_;
};

// Puts one UIButton on a screen-sized canvas and taps it through simulated touches. The counting
// system sees the flag that the button raises on an input entity, so raised is the number of
// presses that reached the systems.
class UIButtonTest : public CoreTest {
protected:
    UIButtonTest() {
        engine::Canvas& canvas = MakeCanvas();
        engine::SceneObject& object = world.CreateObject("Start", &canvas.transform());
        // Tests touch {540, 960}, the middle of the 1080 x 1920 screen, which lies on this 200 x
        // 100 button.
        object.AddBehaviour<engine::UiRect>().SetSizeDelta({200, 100});
        object.AddBehaviour<engine::Graphic>();
        button = &object.AddBehaviour<UIButton>();
        // The name of the input flag to raise; it must match the component registry exactly.
        button->componentName = "ButtonStartGame";
        systems.Add<CountingSystem>(contexts.input, InputMatcher::ButtonStartGame.Added(), raised);
    }
    // Takes two frames, because input is read once per frame: the press has to be processed before
    // the release can complete the tap.
    void Tap() {
        finger.Press({540, 960});
        Frame(systems);
        finger.Release();
        Frame(systems);
    }

    // Points at the behaviour held by the scene object, so it is not deleted here.
    UIButton* button = nullptr;
    engine::ecs::Systems systems;
    int raised = 0;
};

TEST_F(UIButtonTest, ATapRaisesTheFlagOnceForOneFrame) {
    // The fixture adds only UIButton, so the engine's own button came with it.
    EXPECT_NE(button->object().GetBehaviour<engine::UiButton>(), nullptr);
    finger.Press({540, 960});
    Frame(systems);
    // By default a press alone raises nothing; the flag comes with the release.
    EXPECT_EQ(raised, 0);
    finger.Release();
    Frame(systems);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(button->inputEntity().alive());  // destroyed at cleanup
    EXPECT_EQ(MemberCount(contexts.input, InputMatcher::ButtonStartGame), 0);
    Tap();
    // The first tap's entity is gone, so a second tap makes a new one and is counted again.
    EXPECT_EQ(raised, 2);
}

TEST_F(UIButtonTest, APointerDownButtonReactsOnThePressAndIgnoresTheRelease) {
    // Set after the behaviour was added and still obeyed, so the choice is not fixed at creation.
    button->reactOn = UIButtonActionType::PointerDown;
    finger.Press({540, 960});
    Frame(systems);
    EXPECT_EQ(raised, 1);
    finger.Release();
    Frame(systems);
    EXPECT_EQ(raised, 1);
}

TEST_F(UIButtonTest, AButtonWithoutAFlagLogsAndRaisesNothing) {
    button->componentName.clear();
    std::vector<std::string> lines;
    // The listener writes to a local vector, so it has to be removed before this test returns.
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error)
            lines.emplace_back(text);
    });
    Tap();
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(raised, 0);
    // One line for the whole tap, not one for the press and another for the release.
    EXPECT_EQ(lines, std::vector<std::string>{UIButton::kMissingComponent});
    EXPECT_EQ(contexts.input.entityCount(), 0u);
}

TEST(UIButtonIndexTest, IndexIsOnePlusTheRegistryPlace) {
    // Works without a scene object or a world, as the index depends on componentName alone.
    UIButton button;
    EXPECT_EQ(button.Index(), 0);
    button.componentName = "ButtonStartGame";
    // The shift by one keeps 0 free to mean no flag, even for the component at place 0 of the
    // registry.
    EXPECT_EQ(button.Index(), InputComponentsLookup::ButtonStartGame + 1);
    // The lookup minds upper and lower case, so this name is unknown and gives 0.
    button.componentName = "buttonstartgame";
    EXPECT_EQ(button.Index(), 0);
}

// Runs UIButtonsInputSystems without any interface: Press makes the flagged input entity that a
// button would, and Pass checks the result between the execute and cleanup halves of the frame.
// Lasting changes can be checked after Pass, one-frame flags only inside it.
class ButtonSystemsTest : public CoreTest {
protected:
    ButtonSystemsTest() {
        // Setting a flag on a context gives it the single entity that profile() and appState()
        // fetch, so these lines must come before the steps are added to the profile.
        contexts.state.isStaticAppState(true);
        contexts.game.isStaticCurrentGame(true);
        contexts.game.isUserData(true);
        contexts.game.isInterstitial(true);
        profile().AddTutorialCurrentStep(3);
        profile().AddBonusTutorialCurrentStep(1);
        systems.Add<UIButtonsInputSystems>(contexts.game, contexts.ui, contexts.input, contexts.state, *prefs);
        // Made last, so that the step values set above are not gathered as changes.
        steps = std::make_unique<StepCounter>(contexts.game, tutorialSteps);
    }
    GameEntity profile() { return contexts.game.userDataEntity(); }
    StateEntity appState() { return contexts.state.appStateEntity(); }
    // Each call makes a new entity, so two calls stand for two presses. Setting the flag by slot
    // lets one helper serve every input flag.
    void Press(engine::ecs::SlotMatcher flag) {
        contexts.input.SetFlag(contexts.input.CreateEntity().id(), flag.slot, true);
    }
    // Runs the execute pass, lets the test look at the one-frame flags, then finishes the frame.
    template <class Check>
    void Pass(Check check) {
        Execute(systems);
        check();
        Finish(systems);
    }
    auto abilityRequests() { return Members(contexts.ui, UiMatcher::AbilityButtonVisibilityChangeRequest); }

    // Kept out of systems: a test runs it by hand after a frame to count the tutorial step changes
    // since its last run.
    struct StepCounter final : engine::ecs::ReactiveSystem<GameEntity> {
        StepCounter(GameContext& game, int& count)
            : ReactiveSystem(game, GameMatcher::TutorialCurrentStep.Added()), count_(count) {}
        using ReactiveSystem::Execute;
        // On its own this override would hide the base's Execute without arguments, which the
        // tests call; the using declaration above keeps it reachable.
        void Execute(GameEntities entities) override { count_ += static_cast<int>(entities.size()); }
        int& count_;
    };

    engine::ecs::Systems systems;
    int tutorialSteps = 0;
    std::unique_ptr<StepCounter> steps;
};

TEST_F(ButtonSystemsTest, TwoStartPressesInOnePassStartPlayOnce) {
    Press(InputMatcher::ButtonStartGame);
    Press(InputMatcher::ButtonStartGame);
    Pass([&] {
        EXPECT_TRUE(appState().transitionGame());
        EXPECT_TRUE(profile().isUserDataSendAnalyticEventStartGame());
        EXPECT_FALSE(profile().isUserDataSendAnalyticEventStartBonus());
        EXPECT_TRUE(contexts.game.interstitialEntity().requestInterstitialTapToStart());
        // Two presses still give one request, and the assert guards the index on the next line.
        ASSERT_EQ(abilityRequests().size(), 1u);
        EXPECT_FALSE(abilityRequests()[0].abilityButtonVisibilityChangeRequest().IsVisible);  // no enemies counted
    });
    // Cleanup removes both input entities, so neither press can start play again on the next
    // frame.
    EXPECT_EQ(contexts.input.entityCount(), 0u);
}

TEST_F(ButtonSystemsTest, StartMarksTapToStartAndAsksForTheAbilityButtonWhileEnemiesLive) {
    contexts.game.isBladeFuryRewardGroup(true);
    GameEntity warden = contexts.game.CreateEntity();
    warden.isWardenDungeonButton(true);
    // A count above zero turns the request's IsVisible to true; without the component it is false.
    contexts.game.currentGameEntity().AddAliveEnemiesCount(2);
    Press(InputMatcher::ButtonStartGame);
    Pass([&] {
        EXPECT_TRUE(contexts.game.bladeFuryRewardGroupEntity().isButtonTapToStartPress());
        EXPECT_TRUE(warden.isWardenDungeonPressTapToStart());
        EXPECT_TRUE(abilityRequests().at(0).abilityButtonVisibilityChangeRequest().IsVisible);
    });
}

TEST_F(ButtonSystemsTest, ABonusLaunchSendsTheBonusStart) {
    // This flag on the profile swaps the start event: the bonus one is sent in place of the normal
    // one, not as well.
    profile().isBonusLevelLaunch(true);
    Press(InputMatcher::ButtonStartGame);
    Pass([&] {
        EXPECT_TRUE(profile().isUserDataSendAnalyticEventStartBonus());
        EXPECT_FALSE(profile().isUserDataSendAnalyticEventStartGame());
    });
}

TEST_F(ButtonSystemsTest, OnlyTheFirstStartAfterInstallationReissuesTheTutorialSteps) {
    Press(InputMatcher::ButtonStartGame);
    Pass([] {});
    // The mark is kept in the preference store, and it is what stops a later start from issuing
    // the steps again.
    EXPECT_EQ(prefs->GetString(UIButtonsInputSystems::kFirstTutorialStepSent), "true");
    // The value stays 3; the step is written again only so that systems reacting to it fire once
    // more.
    EXPECT_EQ(profile().tutorialCurrentStep().value, 3);
    steps->Execute();
    EXPECT_EQ(tutorialSteps, 1);
    Press(InputMatcher::ButtonStartGame);
    Pass([] {});
    steps->Execute();
    // Still 1: the second start finds the mark and leaves the step alone.
    EXPECT_EQ(tutorialSteps, 1);
}

TEST_F(ButtonSystemsTest, CompleteClearsTapToStartOnFourRewardGroupsNotBladeFury) {
    contexts.game.isBattleRewardGroup(true);
    contexts.game.isBladeFuryRewardGroup(true);
    // Both groups start with the flag set, so the checks show that the pass clears one and leaves
    // the other.
    contexts.game.battleRewardGroupEntity().isButtonTapToStartPress(true);
    contexts.game.bladeFuryRewardGroupEntity().isButtonTapToStartPress(true);
    contexts.game.currentGameEntity().isGameStarted(true);
    Press(InputMatcher::ButtonCompleteGame);
    Pass([&] {
        EXPECT_TRUE(appState().transitionCompleteLevel());
        EXPECT_FALSE(contexts.game.battleRewardGroupEntity().isButtonTapToStartPress());
        EXPECT_TRUE(contexts.game.bladeFuryRewardGroupEntity().isButtonTapToStartPress());
    });
    // Checked after cleanup, since this change is meant to last beyond the frame.
    EXPECT_FALSE(contexts.game.currentGameEntity().isGameStarted());
}

// Starts from the bare CoreTest, because the test builds the button systems itself in order to
// pass its own callback.
class ButtonAdvDebugTest : public CoreTest {};

TEST_F(ButtonAdvDebugTest, TwoPressesInAPassOpenTheAdvertDebuggerOnceAndSayIt) {
    int opened = 0;
    std::vector<std::string> lines;
    const int listener =
        engine::Log::AddListener([&](engine::LogLevel, std::string_view message) { lines.emplace_back(message); });
    UIButtonsInputSystems buttons(contexts.game, contexts.ui, contexts.input, contexts.state, *prefs,
                                  [&] { ++opened; });
    contexts.input.CreateEntity().isButtonAdvDebug(true);
    contexts.input.CreateEntity().isButtonAdvDebug(true);
    // Only the execute pass runs, without a frame, so both flagged entities are present together
    // and must lead to one call.
    buttons.Execute();
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(opened, 1);
    // The listener keeps lines of all levels, so the message is searched for among them.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MediationDebugger"), lines.end());
}

TEST_F(ButtonSystemsTest, RestartReloadsTheLevelAndMainMenuLeavesPlay) {
    contexts.game.currentGameEntity().isGameStarted(true);
    Press(InputMatcher::ButtonRestartGame);
    Pass([&] {
        EXPECT_TRUE(appState().transitionRestart());
        // The load request is checked inside the pass, before cleanup runs.
        EXPECT_GT(MemberCount(contexts.game, GameMatcher::LoadNextGameLevel), 0);
        EXPECT_FALSE(contexts.game.currentGameEntity().isGameStarted());
    });
    // The restart's input entity went with the last cleanup, so this pass handles the menu press
    // alone.
    Press(InputMatcher::ButtonOpenMainMenu);
    Pass([&] { EXPECT_TRUE(appState().transitionMainMenu()); });
}

TEST_F(ButtonSystemsTest, ClosingTheSkinShopLetsTimeRunOnlyForTheFastOffer) {
    UiEntity plain = contexts.ui.CreateEntity();
    plain.isSkinUiVendor(true);
    plain.AddVendorUIActivity(true);
    UiEntity window = contexts.ui.CreateEntity();
    // A stopper that belongs to no vendor; it shows that closing the shop does not clear every
    // stopper in the Ui context.
    window.isTimeStopper(true);
    Press(InputMatcher::CloseSkinUIVendorPanel);
    Pass([] {});
    EXPECT_FALSE(plain.vendorUIActivity().Value);
    // Closing an ordinary skin vendor hides it but leaves time stopped.
    EXPECT_TRUE(window.isTimeStopper());
    UiEntity fast = contexts.ui.CreateEntity();
    fast.isSkinFastOfferVendor(true);
    fast.isTimeStopper(true);
    fast.AddVendorUIActivity(true);
    Press(InputMatcher::CloseSkinUIVendorPanel);
    Pass([] {});
    // The fast offer loses its own stopper as it closes, while the window's stays.
    EXPECT_FALSE(fast.isTimeStopper());
    EXPECT_FALSE(fast.vendorUIActivity().Value);
    EXPECT_TRUE(window.isTimeStopper());
}

TEST_F(ButtonSystemsTest, ClosingTheVendorPanelAndFoldingItsBuffs) {
    UiEntity vendor = contexts.ui.CreateEntity();
    vendor.isVendorUI(true);
    vendor.AddVendorUIActivity(true);
    Press(InputMatcher::ButtonCloseVendorUIPanel);
    // Two different buttons in one pass: each has its own effect, and neither press swallows the
    // other.
    Press(InputMatcher::ButtonCloseUIVendorBuffs);
    // Counted inside the pass: one request, made in the Game context although the press came in
    // through Input.
    Pass([&] { EXPECT_EQ(MemberCount(contexts.game, GameMatcher::ClicklOnUnwrapUIvendorBuff), 1); });
    EXPECT_FALSE(vendor.vendorUIActivity().Value);
}

}  // namespace
}  // namespace core_test
