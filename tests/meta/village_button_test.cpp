// The village button in the game scene: when it shows and when it can be pressed, and the tutorial's first step.
#include "core/views/ui_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "meta_test_support.h"

namespace meta_test {
namespace {

// Builds a small game screen around the village button and checks its two separate states: shown,
// from the active flag, and pressable, from the functionality component. The button's systems
// weigh the level number, the battlefield, open trader panels and the live camera, either when one
// of these changes or when a check request asks. The second fixture adds the hand and the mask,
// whose first appearance stops time. Entering the village, by the mask or by the button, sets the
// state's isMeta flag.
class GameScreen final : public UIScreen {};

class VillageButton : public MetaTest {
protected:
    // Sets up what the button needs in order to show: an open game screen, a live camera with
    // index 0 and a started game. The systems boot before the views are bound, and the closing
    // frame lets them take in the new entities, so each test starts from a settled state.
    VillageButton() {
        canvas = &MakeCanvas();
        Boot();
        auto& screenView = world.CreateObject("GameScreen").AddBehaviour<GameScreen>();
        UiEntity screenEntity = contexts.ui.CreateEntity();
        screenEntity.isUIGameScreen(true);
        screenView.Init(screenEntity);
        screenView.Open();
        engine::SceneObject& object = world.CreateObject("VillageButton", &canvas->transform());
        object.AddBehaviour<engine::UiRect>();
        object.AddBehaviour<engine::UiImage>();
        buttonWidget = &object.AddBehaviour<engine::UiButton>();
        auto& view = object.AddBehaviour<MetaTransitionButton>();
        view.Button = engine::Ref<engine::UiButton>(buttonWidget);
        button = contexts.ui.CreateEntity();
        view.Init(button);
        camera = contexts.game.CreateEntity();
        camera.isVirtualCamera(true);
        camera.AddVirtualCameraIndex(0);
        camera.AddVirtualCameraPriority(1);
        camera.isVirtualCameraLive(true);
        contexts.game.currentGameEntity().isGameStarted(true);
        Frame();
    }
    // Asks for the visibility to be worked out again and runs the frame that answers; needed where
    // the changed value does not bring this about by itself.
    void Check() {
        contexts.ui.CreateEntity().isMetaTransitionButtonVisibilityCheckRequest(true);
        Frame();
    }
    bool shown() { return button.setActive().value; }
    bool pressable() { return button.functionality().Value; }

    engine::Canvas* canvas = nullptr;
    UiEntity button;
    GameEntity camera;
    engine::UiButton* buttonWidget = nullptr;
};

TEST_F(VillageButton, ShowsBetweenFightsFromTheVillageLevelOn) {
    Check();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(pressable());
    // One below the required level is the highest number that still hides the button, so this
    // tests the edge of the rule.
    profile.ReplaceUserDataGameLevelNumber(config.RequiredLevelNumberForActivation - 1);
    Check();
    EXPECT_FALSE(shown());
}

// The arrival of the hero beyond the border with 3 enemies alive hides the button without a check
// request. The hero stays out there afterwards, so the count of 0 alone is enough to bring it
// back.
TEST_F(VillageButton, OutOnTheBattlefieldItHidesUntilTheEnemiesAreDead) {
    GameEntity hero = contexts.game.CreateEntity();
    hero.isPlayerBeyondFrontBorderLine(true);
    contexts.game.currentGameEntity().AddAliveEnemiesCount(3);
    Frame();
    EXPECT_FALSE(shown());
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Check();
    EXPECT_TRUE(shown());
}

// A trader panel touches the functionality only: the active flag stays true while the widget stops
// being interactable, and closing the panel restores the press without a check request.
TEST_F(VillageButton, AnOpenTraderPanelLeavesItShownButNotPressable) {
    UiEntity panel = contexts.ui.CreateEntity();
    panel.AddVendorUIActivity(true);
    Frame();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(pressable());
    EXPECT_FALSE(buttonWidget->interactable);
    panel.ReplaceVendorUIActivity(false);
    Frame();
    EXPECT_TRUE(pressable());
}

// The button comes back with no call to Check(): the end of the request for camera 0 has to raise
// the check by itself, which is why several frames run.
TEST_F(VillageButton, ACameraRevealHidesItUntilTheMainCameraIsLiveAgain) {
    camera.isVirtualCameraLive(false);
    Check();
    EXPECT_FALSE(shown());
    camera.isVirtualCameraLive(true);
    GameEntity request = contexts.game.CreateEntity();
    request.AddRequestSetVirtualCameraLive(0);
    Frame();  // the request is gone at the end of this frame
    Frame();  // which asks for a check
    Frame();
    EXPECT_TRUE(shown());
}

// No frame runs between the click and the check, so the press itself must set the state.
TEST_F(VillageButton, APressEntersTheVillage) {
    Check();
    buttonWidget->Click();
    EXPECT_TRUE(contexts.state.appStateEntity().isMeta());
}

// Adds the pointers to the scene that VillageButton has already booted. The mask's hole is a child
// rect of 200 x 200 and is assigned before Init; the closing frame lets the systems take in both
// pointers before a test begins.
class TutorialPointers : public VillageButton {
protected:
    TutorialPointers() {
        engine::SceneObject& handObject = world.CreateObject("Hand", &canvas->transform());
        handObject.AddBehaviour<engine::UiRect>();
        handObject.AddBehaviour<MetaInfrastructure::Tutorial::TutorialHandView>().Init(contexts.ui.CreateEntity());
        engine::SceneObject& maskObject = world.CreateObject("Mask", &canvas->transform());
        maskObject.AddBehaviour<engine::UiRect>().Stretch();
        engine::SceneObject& hole = world.CreateObject("Hole", &maskObject.transform());
        auto& holeRect = hole.AddBehaviour<engine::UiRect>();
        holeRect.SetSizeDelta({200, 200});
        mask = &maskObject.AddBehaviour<MetaInfrastructure::Tutorial::TutorialMask>();
        mask->MaskTransform = engine::Ref<engine::UiRect>(&holeRect);
        maskEntity = contexts.ui.CreateEntity();
        mask->Init(maskEntity);
        maskEntity.AddSetActive(false);
        Frame();
    }
    MetaInfrastructure::Tutorial::TutorialMask* mask = nullptr;
    UiEntity maskEntity;
};

// The check that shows the button also starts the tutorial: the mask appears, gets a position to
// aim at and stops time. The click event stands in for a tap in the hole, and one frame later the
// mask is away, time runs and the village is entered.
TEST_F(TutorialPointers, TheFirstSlideInStopsTheGameAndATapInTheHoleEntersTheVillage) {
    Check();
    EXPECT_TRUE(maskEntity.setActive().value);
    EXPECT_TRUE(maskEntity.isTimeStopper());
    EXPECT_TRUE(maskEntity.hasTargetPosition());
    maskEntity.isTutorialMaskClickEvent(true);
    Frame();
    EXPECT_FALSE(maskEntity.isTimeStopper());
    EXPECT_FALSE(maskEntity.setActive().value);
    EXPECT_TRUE(contexts.state.appStateEntity().isMeta());
}

// A tap that the button takes instead of the mask's hole enters the village all the same; the pointers and the
// mask's stop of time must not outlive it (the game stood still, without its interface, after the visit).
TEST_F(TutorialPointers, EnteringByTheButtonItselfPutsThePointersAwayAndLetsTimeRun) {
    Check();
    // Ends the test early if time was not stopped, since the later check that it runs again would
    // then pass without proving anything.
    ASSERT_TRUE(maskEntity.isTimeStopper());
    buttonWidget->Click();
    Frame();
    EXPECT_TRUE(contexts.state.appStateEntity().isMeta());
    EXPECT_FALSE(maskEntity.isTimeStopper());
    EXPECT_FALSE(maskEntity.setActive().value);
}

TEST_F(TutorialPointers, AFinishedVillageTutorialLeavesTheButtonAlone) {
    profile.ReplaceMetaTutorialStatus(true);
    Check();
    EXPECT_FALSE(maskEntity.isTimeStopper());
}

// A tap counts up to 0.7 of the hole's size from its centre, the limit included. With a size of
// 200 and the centre near 300, a tap 140 to the right is taken and one 142 to the right is not.
TEST_F(TutorialPointers, OnlyTapsWellInsideTheHoleCount) {
    profile.ReplaceMetaTutorialStatus(true);  // nothing else aims the mask
    maskEntity.ReplaceTargetPosition(engine::Vec3{300, 500, 0});
    Frame();
    EXPECT_TRUE(mask->moving()) << "taps are ignored while it moves";
    for (int i = 0; i < 70; ++i)
        Frame();
    ASSERT_FALSE(mask->moving());
    // Read after the 70 frames, when the mask has stopped, so that the taps are measured from the
    // hole's final place.
    const engine::Vec3 centre = MetaInfrastructure::Tutorial::CanvasCentre(*mask->MaskTransform);
    const float w = 200;
    EXPECT_TRUE(mask->InsideHole({centre.x + 0.7f * w, centre.y}));
    EXPECT_FALSE(mask->InsideHole({centre.x + 0.71f * w, centre.y}));
    EXPECT_NEAR(centre.x, 300, 1);
    EXPECT_NEAR(centre.y, 500, 1);
}

}  // namespace
}  // namespace meta_test
