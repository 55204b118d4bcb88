// The other features' panels at work in the shipped game, driven through the screen as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/configs/meta_config.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/levels/bonus/bonus_entry_views.h"
#include "game/levels/bonus/resurrection_window.h"
#include "game/trade/trader/trader_views.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "root/driver_test_support.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/settings/rate_us_view.h"

namespace {

using MetaInfrastructure::Tutorial::CanvasCentre;
using MetaInfrastructure::Tutorial::TutorialHandView;
using MetaInfrastructure::Tutorial::TutorialMask;

// Whether `inner` is `outer` or lies somewhere below it.
bool Below(const engine::SceneObject& inner, const engine::SceneObject& outer) {
    for (const engine::SceneTransform* t = &inner.transform(); t != nullptr; t = t->parent())
        if (&t->object() == &outer)
            return true;
    return false;
}

class InterfaceScenario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.Boot()) << driver.failureText(); }

    Contexts& contexts() { return driver.game()->contexts(); }
    engine::World& world() { return driver.runtime()->world(); }
    template <typename View>
    View* Find() {
        return world().FindBehaviour<View>(true);
    }

    playtest::Driver driver{playtest::RunSettings{}, driver_test::BootShippedGame};
};

// A world pad of the trader paid in full makes the trader's thanks rise over the game screen.
TEST_F(InterfaceScenario, TheTradersThanksShowOverTheGameWhenAPadIsPaid) {
    ASSERT_TRUE(driver.Do("wait 4s"));
    ASSERT_TRUE(driver.Do("tap PlayButton"));
    ASSERT_TRUE(driver.Do("wait 1s"));
    auto* message = Find<UITraderMessageScreen>();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->object().activeInHierarchy());

    contexts().game.CreateEntity().isBuffPurchase(true);
    ASSERT_TRUE(driver.Do("wait 0.5s"));
    EXPECT_TRUE(message->object().activeInHierarchy()) << "the message shows on the game screen";
    ASSERT_TRUE(message->TraderMessage);
    EXPECT_EQ(message->TraderMessage->text, UIGameScreen::kTraderThanks);
    EXPECT_GT(message->TraderMessage->color.a, 0.5f);
    // Binding puts the screen at its parent's origin; the words must still be on the screen, below its top.
    const auto* words = message->TraderMessage->object().GetBehaviour<engine::UiRect>();
    const engine::Rect bounds = words->CanvasBounds();
    const engine::Vec2 canvas = words->canvas()->canvasSize();
    EXPECT_GE(bounds.x, 0);
    EXPECT_LE(bounds.x + bounds.width, canvas.x);
    EXPECT_GT(bounds.y, canvas.y * 0.5f);
    EXPECT_LE(bounds.y + bounds.height, canvas.y * 0.9f);
    // Nor under the display's side panels beside it: the words fit in the gap between them.
    driver.runtime()->ui().Layout(driver.runtime()->screenSize());
    const engine::Vec2 low = words->canvas()->CanvasToScreen({bounds.x, bounds.y});
    const engine::Vec2 size = words->canvas()->CanvasToScreen({bounds.width, bounds.height});
    for (const engine::Rect& element : engine::HudRects(driver.runtime()->ui()))
        EXPECT_FALSE(engine::Overlaps({low.x, low.y, size.x, size.y}, element))
            << "the words run under the display at " << element.x << "," << element.y;
    // The message stays switched on afterwards, so nothing of it may be left to see: it holds only its words.
    ASSERT_TRUE(driver.Do("wait 3s"));
    EXPECT_EQ(message->TraderMessage->color.a, 0.0f);
    std::vector<engine::Graphic*> graphics;
    world().FindBehaviours<engine::Graphic>(graphics);
    for (const engine::Graphic* graphic : graphics) {
        if (graphic != message->TraderMessage.get()) {
            EXPECT_FALSE(Below(graphic->object(), message->object())) << graphic->object().name() << " stays shown";
        }
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// From the village's level on, the first time the village button slides in the game stops under a veil whose hole
// and hand sit on the button; a tap in the hole goes to the village.
TEST_F(InterfaceScenario, TheFirstVillageButtonIsShownUnderTheVeilAndLeadsToTheVillage) {
    ASSERT_TRUE(driver.Do("wait 4s"));
    GameEntity profile = contexts().game.userDataEntity();
    ASSERT_FALSE(profile.null());
    profile.ReplaceUserDataGameLevelNumber(3);
    ASSERT_TRUE(driver.Do("tap PlayButton"));
    ASSERT_TRUE(driver.Do("wait 90"));

    auto* button = Find<MetaTransitionButton>();
    auto* mask = Find<TutorialMask>();
    auto* hand = Find<TutorialHandView>();
    ASSERT_TRUE(button && mask && hand);
    EXPECT_TRUE(mask->object().activeInHierarchy());
    EXPECT_TRUE(hand->object().activeInHierarchy());
    EXPECT_TRUE(mask->uiEntity().isTimeStopper()) << "the game waits for the tap";

    // The hole and the hand have travelled onto the button, which has finished sliding in.
    const engine::Vec3 centre = CanvasCentre(*button->object().GetBehaviour<engine::UiRect>());
    const engine::Vec3 hole = CanvasCentre(*mask->MaskTransform.get());
    const engine::Vec3 finger = CanvasCentre(*hand->object().GetBehaviour<engine::UiRect>());
    EXPECT_NEAR(hole.x, centre.x, 2);
    EXPECT_NEAR(hole.y, centre.y, 2);
    EXPECT_NEAR(finger.x, centre.x, 2);
    EXPECT_NEAR(finger.y, centre.y, 2);

    // The veil takes every touch, so the finger lands on the button's place rather than on the button.
    const engine::Vec2 point =
        button->object().GetBehaviour<engine::UiRect>()->canvas()->CanvasToScreen({centre.x, centre.y});
    ASSERT_TRUE(driver.Do("tap " + std::to_string(point.x) + " " + std::to_string(point.y)));
    ASSERT_TRUE(driver.Do("wait 30"));
    EXPECT_FALSE(mask->object().activeInHierarchy());
    EXPECT_FALSE(hand->object().activeInHierarchy());
    EXPECT_TRUE(contexts().state.appStateEntity().isMeta()) << "the tap in the hole enters the village";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// A fallen hero's window opens over the game with only its advert button, and three seconds on offers the
// restart too; its rules run in the interface's list.
TEST_F(InterfaceScenario, TheResurrectionWindowOpensOverTheGameAndOffersTheRestartLater) {
    ASSERT_TRUE(driver.Do("wait 4s"));
    ASSERT_TRUE(driver.Do("tap PlayButton"));
    ASSERT_TRUE(driver.Do("wait 1s"));
    auto* window = Find<ResurrectionWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->LevelRestartButton);
    EXPECT_FALSE(window->object().activeInHierarchy());

    contexts().ui.CreateEntity().isResurrectionWindowOpeningEvent(true);
    ASSERT_TRUE(driver.Do("wait 10"));
    EXPECT_TRUE(window->object().activeInHierarchy());
    EXPECT_FALSE(window->LevelRestartButton->object().activeInHierarchy());
    ASSERT_TRUE(driver.Do("wait 3.2s"));
    EXPECT_TRUE(window->LevelRestartButton->object().activeInHierarchy());
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The main HUD's bonus button opens the list of bonus levels over the game, and its cross closes it again.
TEST_F(InterfaceScenario, TheBonusButtonOpensTheListOfBonusLevelsAndItsCrossClosesIt) {
    ASSERT_TRUE(driver.Do("wait 4s"));
    ASSERT_TRUE(driver.Do("tap PlayButton"));
    ASSERT_TRUE(driver.Do("wait 1s"));
    auto* list = Find<BonusLevelListScreen>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->object().activeInHierarchy());

    ASSERT_TRUE(driver.Do("tap BonusLevelEnterButton"));
    ASSERT_TRUE(driver.Do("wait 10"));
    EXPECT_TRUE(list->object().activeInHierarchy());
    std::vector<BonusLevelListElement*> rows;
    world().FindBehaviours<BonusLevelListElement>(rows);
    EXPECT_FALSE(rows.empty()) << "the list shows the bonus levels";

    ASSERT_TRUE(list->ExitButton);
    const engine::Rect cross = list->ExitButton->object().GetBehaviour<engine::UiRect>()->CanvasBounds();
    const engine::Vec2 point = list->ExitButton->object().GetBehaviour<engine::UiRect>()->canvas()->CanvasToScreen(
        {cross.x + cross.width * 0.5f, cross.y + cross.height * 0.5f});
    ASSERT_TRUE(driver.Do("tap " + std::to_string(point.x) + " " + std::to_string(point.y)));
    ASSERT_TRUE(driver.Do("wait 10"));
    EXPECT_FALSE(list->object().activeInHierarchy());
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// Where each shown interface element of the active canvases stands, as the draw reads it: its box and its mapping
// into its canvas, keyed by its path.
struct PlacedRect {
    std::string path;
    engine::Vec2 size;
    glm::mat3 toCanvas;
};

std::vector<PlacedRect> ShownRects(engine::UiEventSystem& ui) {
    std::vector<engine::Canvas*> canvases;
    ui.ActiveCanvases(canvases);
    std::vector<PlacedRect> placed;
    std::vector<engine::UiRect*> rects;
    for (engine::Canvas* canvas : canvases) {
        rects.clear();
        canvas->object().GetBehavioursInChildren(rects);
        for (engine::UiRect* rect : rects)
            placed.push_back({playtest::PathOf(rect->object()), rect->size(), rect->toCanvas()});
    }
    return placed;
}

// The elements a layout run now would place elsewhere than the frame just drawn showed them.
std::vector<std::string> DrawnOutOfPlace(engine::Runtime& runtime) {
    const std::vector<PlacedRect> drawn = ShownRects(runtime.ui());
    runtime.ui().Layout(runtime.ui().screenSize());
    const std::vector<PlacedRect> laidOut = ShownRects(runtime.ui());
    std::vector<std::string> moved;
    for (std::size_t i = 0; i < drawn.size() && i < laidOut.size(); ++i)
        if (drawn[i].size != laidOut[i].size || drawn[i].toCanvas != laidOut[i].toCanvas)
            moved.push_back(drawn[i].path);
    return moved;
}

// A window a rule opens or moves is drawn where the layout puts it from its first frame on: the settings window as
// the button opens it, and the rate-us card as it grows open over it, every frame of the way.
TEST_F(InterfaceScenario, AWindowIsDrawnWhereTheLayoutPutsItFromTheFrameItOpens) {
    ASSERT_TRUE(driver.Do("wait 2s"));
    driver_test::RestartOnRow(driver, {.row = 1, .heroLevel = 3});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver.Do("wait 1s"));
    engine::Runtime& runtime = *driver.runtime();
    const auto* card = Find<RateUsView>();
    ASSERT_NE(card, nullptr);
    for (const char* button : {"SettingsButton/Button", "SettingsScreen/Window/RateUs"}) {
        std::string path;
        for (const std::string& tappable : driver.TappableButtons())
            if (tappable.ends_with(std::string("/") + button))
                path = tappable;
        std::string error;
        ASSERT_TRUE(driver.TapNamed(path, error)) << button << ": " << error;
        for (int frame = 0; frame < 20; ++frame) {
            EXPECT_EQ(DrawnOutOfPlace(runtime), std::vector<std::string>{})
                << frame << " frames after the tap on " << button;
            if (HasFailure())
                return;
            driver.RunFrames(1);
        }
    }
    EXPECT_TRUE(card->object().activeInHierarchy()) << "the rate-us card opened";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace

// A returning player's hero keeps its level, and the badge in the corner says so from the first frame of play, not
// only after the next level-up.
TEST_F(InterfaceScenario, TheHeroLevelBadgeShowsTheSavedLevelAtTheStart) {
    ASSERT_TRUE(driver.Do("wait 2s"));
    driver_test::RestartOnRow(driver, {.row = 1, .heroLevel = 4});
    if (HasFatalFailure())
        return;
    const engine::SceneObject* badge = world().FindObject("UIRoot/Interface/GameScreen/TopBand/PlayerLevel/Value");
    ASSERT_NE(badge, nullptr);
    const auto* text = badge->GetBehaviour<engine::UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "4");
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}
