// The money offer on a level's last stage: without an advert the capture starts at once; with one the window
// opens, and when it closes the game screen comes back.
#include "levels_test_support.h"

#include "core/views/ui_screen.h"
#include "engine/ui/button.h"
#include "game/levels/flag/offered_money_window_view.h"

namespace levels_test {
namespace {

// Adds nothing to UIScreen; it is only the screen that has to be current again after the offer.
class GameScreen final : public UIScreen {};

class MoneyOffer : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        // A single stage makes this row the last stage of its level, 0 + 1 = 1, which the offer
        // depends on.
        AddStage("s", 1, 0, 1, 0);
        engine::SceneObject& game = world.CreateObject("GameScreen");
        game.AddBehaviour<engine::UiRect>();
        gameScreen = &game.AddBehaviour<GameScreen>();
        UiEntity screenEntity = contexts.ui.CreateEntity();
        gameScreen->Init(screenEntity);
        screenEntity.isUIGameScreen(true);
        gameScreen->Open();
        engine::SceneObject& offer = world.CreateObject("Offer");
        offer.AddBehaviour<engine::UiRect>();
        engine::SceneObject& scaled = world.CreateObject("Scaled", &offer.transform());
        engine::SceneObject& decline = world.CreateObject("Decline", &scaled.transform());
        // The window's references and its delay are filled in by hand, in place of a loaded
        // template, and before Init is called.
        window = &offer.AddBehaviour<OfferedMoneyWindowView>();
        window->scaledRoot = engine::Ref<engine::SceneObject>(&scaled);
        window->RejectButton = engine::Ref<engine::UiButton>(&decline.AddBehaviour<engine::UiButton>());
        window->RejectButtonAppearanceTime = 1;
        windowEntity = contexts.ui.CreateEntity();
        window->Init(windowEntity);
        contexts.adv.CreateEntity().isAdvRewarded(true);
        Start();
        // These values stand for a level already played to its end: started, no enemy alive,
        // ended. They are set after Start, and the two frames that follow let the flag become
        // available.
        contexts.game.currentGameEntity().isGameStarted(true);
        contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
        contexts.game.currentGameEntity().isLevelEnd(true);
        Frames(2);
        // The flag belongs to the level that Start built, so it can only be looked up now.
        flag = FirstMember(contexts.game, GameMatcher::WinnerFlag);
    }
    // Call this before the hero enters the zone, as both tests do, because the state of the advert
    // decides between window and capture.
    void AdvertReady(bool ready) {
        contexts.adv.advRewardedEntity().ReplaceAdvState(ready ? AdvState::Ready : AdvState::Loading);
    }

    GameScreen* gameScreen = nullptr;
    OfferedMoneyWindowView* window = nullptr;
    UiEntity windowEntity;
    GameEntity flag;
};

TEST_F(MoneyOffer, WithoutAnAdvertTheCaptureStartsAtOnce) {
    ASSERT_TRUE(flag.availableWinnerFlag().value);
    AdvertReady(false);
    // The component is set directly, so no hero and no physics step are needed to enter the zone.
    flag.isPlayerInsideDetectionArea(true);
    Frames(1);
    EXPECT_FALSE(windowEntity.vendorUIActivity().Value);
    EXPECT_TRUE(flag.capturingWinnerFlag().value);
}

// Follows the offer through its whole life: it opens within one frame, holds its reject button
// back, and starts the capture after the click.
TEST_F(MoneyOffer, ADeclinedOfferStartsTheCaptureAndBringsTheGameScreenBack) {
    AdvertReady(true);
    flag.isPlayerInsideDetectionArea(true);
    Frames(1);
    EXPECT_TRUE(windowEntity.vendorUIActivity().Value);
    EXPECT_EQ(UIScreen::currentOpenScreen(world), window);
    EXPECT_FALSE(window->RejectButton->object().activeSelf());
    // The delay is one second, which is 60 frames, and one more frame carries the time past it.
    Frames(61);
    ASSERT_TRUE(window->RejectButton->object().activeSelf());
    // The assertion above stops the test if the button is still hidden, so the click is one a
    // player could make.
    window->RejectButton->Click();
    // Closing is given several frames before the current screen is checked.
    Frames(20);
    EXPECT_EQ(UIScreen::currentOpenScreen(world), gameScreen);
    EXPECT_TRUE(flag.capturingWinnerFlag().value);
}

}  // namespace
}  // namespace levels_test
