// A marker at the screen's edge is read as its own thing beside the buttons of the shipped game screen: wherever
// its point falls, it keeps a finger's breadth off each of them, so it never seems a part of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/hud_rail.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/ability/ability_button.h"
#include "root/driver_test_support.h"

namespace {

engine::Rect OnScreen(const engine::Canvas& canvas, const engine::Rect& r) {
    const engine::Vec2 low = canvas.CanvasToScreen({r.x, r.y});
    const engine::Vec2 size = canvas.CanvasToScreen({r.width, r.height});
    return {low.x, low.y, size.x, size.y};
}

// The least distance between two boxes that do not meet, along either axis; 0 when they meet.
float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), 0.0f});
    const float dy = std::max({b.y - (a.y + a.height), a.y - (b.y + b.height), 0.0f});
    return std::max(dx, dy);
}

// Where the marker draws on the screen when asked to point at `wanted`: placed twice, as what it draws is measured
// from the last layout.
engine::Rect DrawnWhenAsked(engine::UiRect& marker, engine::Vec2 wanted, engine::UiEventSystem& ui,
                            engine::Vec2 screen) {
    for (int i = 0; i < 2; ++i) {
        engine::PlaceMarkerClear(marker, wanted);
        ui.Layout(screen);
    }
    return OnScreen(*marker.canvas(), engine::DrawnCanvasBounds(marker));
}

// The flag's view of the first level, in a game started there, once the launcher's reveal it opens on has given the
// screen back with all its buttons.
WinnerFlagView* FlagViewOnTheFirstLevel(playtest::Driver& driver) {
    driver_test::StartOnRow(driver, {.row = 1});
    if (!driver_test::WaitOutReveal(driver))
        return nullptr;
    return driver.game()->runtime().world().FindBehaviour<WinnerFlagView>(true);
}

TEST(MarkersClearOfButtons, TheFlagsMarkerAskedBesideAnyButtonStandsAFingersBreadthOffEvery) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    WinnerFlagView* view = FlagViewOnTheFirstLevel(driver);
    ASSERT_TRUE(view != nullptr && view->uiMarkerGO);
    engine::World& world = driver.game()->runtime().world();
    view->gameEntity().ReplaceAvailableWinnerFlag(true);
    driver.RunFrames(2);
    engine::SceneObject& marker = *view->uiMarkerGO;
    ASSERT_TRUE(marker.activeInHierarchy());
    auto* rect = marker.GetBehaviour<engine::UiRect>();
    ASSERT_TRUE(rect != nullptr && rect->canvas() != nullptr);
    engine::UiEventSystem& ui = world.service<engine::UiEventSystem>();
    const engine::Vec2 screen = driver.game()->runtime().screenSize();
    const std::vector<engine::Rect> buttons = engine::HudRects(ui);
    ASSERT_GE(buttons.size(), 6u) << "the counters, the side buttons and the star button";

    // A fingertip is about a twentieth of a phone's width; a pointer nearer than that to a button reads as its part.
    const float breadth = screen.x / 20.0f;
    int asked = 0;
    for (const engine::Rect& button : buttons) {
        const engine::Vec2 middle{button.x + button.width * 0.5f, button.y + button.height * 0.5f};
        // Just past each side of the button, where a pointer toward something off the screen may well fall.
        for (const engine::Vec2 wanted :
             {engine::Vec2{button.x + button.width + 2, middle.y}, engine::Vec2{button.x - 2, middle.y},
              engine::Vec2{middle.x, button.y + button.height + 2}, engine::Vec2{middle.x, button.y - 2}}) {
            if (wanted.x < 0 || wanted.y < 0 || wanted.x > screen.x || wanted.y > screen.y)
                continue;
            const engine::Rect drawn = DrawnWhenAsked(*rect, wanted, ui, screen);
            ++asked;
            for (const engine::Rect& other : engine::HudRects(ui))
                EXPECT_GE(Gap(drawn, other), breadth - 1.0f)
                    << "asked at (" << wanted.x << ", " << wanted.y << "), drawn at (" << drawn.x << ", " << drawn.y
                    << ") " << drawn.width << " x " << drawn.height << ", beside the button at (" << other.x << ", "
                    << other.y << ") " << other.width << " x " << other.height;
        }
    }
    EXPECT_GT(asked, 12);
}

TEST(MarkersClearOfButtons, TheFlagsMarkerAskedOnTheChargedStarButtonsGlowStandsOffTheGlow) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5}, true);
    engine::World& world = driver.game()->runtime().world();
    auto* view = world.FindBehaviour<WinnerFlagView>(true);
    ASSERT_TRUE(view != nullptr && view->uiMarkerGO);
    view->gameEntity().ReplaceAvailableWinnerFlag(true);
    // The star button charged: its glow rings show round it.
    for (UiEntity button : Members(driver.game()->contexts().ui, UiMatcher::AbilityReloadPercentage))
        button.ReplaceAbilityReloadPercentage(1.0f);
    driver.RunFrames(2);
    const auto* star = world.FindBehaviour<AbilityButton>();
    ASSERT_TRUE(star != nullptr && star->CirclesParentTransform);
    ASSERT_TRUE(star->CirclesParentTransform->object().activeInHierarchy()) << "the charged button glows";
    auto* rect = view->uiMarkerGO->GetBehaviour<engine::UiRect>();
    ASSERT_TRUE(rect != nullptr && rect->canvas() != nullptr);
    const engine::UiRect* glowRect = star->CirclesParentTransform.get();
    engine::UiEventSystem& ui = world.service<engine::UiEventSystem>();
    const engine::Vec2 screen = driver.game()->runtime().screenSize();
    ui.Layout(screen);
    const engine::Rect glow = OnScreen(*glowRect->canvas(), engine::DrawnCanvasBounds(*glowRect));
    const engine::Vec2 middle{glow.x + glow.width * 0.5f, glow.y + glow.height * 0.5f};
    // On the glow's band left of the button and above it, where a pointer to something off the lower right falls.
    for (const engine::Vec2 wanted :
         {engine::Vec2{glow.x + glow.width * 0.08f, middle.y}, engine::Vec2{middle.x, glow.y + glow.height * 0.92f}}) {
        const engine::Rect drawn = DrawnWhenAsked(*rect, wanted, ui, screen);
        const engine::Rect glowNow = OnScreen(*glowRect->canvas(), engine::DrawnCanvasBounds(*glowRect));
        EXPECT_FALSE(engine::Overlaps(drawn, glowNow))
            << "asked at (" << wanted.x << ", " << wanted.y << "), drawn at (" << drawn.x << ", " << drawn.y << ") "
            << drawn.width << " x " << drawn.height << ", on the glow at (" << glowNow.x << ", " << glowNow.y << ") "
            << glowNow.width << " x " << glowNow.height;
    }
}

// A pointer along either side of the screen keeps to the free stretch of the edge: it stays off the solid rails that
// back the side buttons, a finger's breadth clear, wherever its point falls beside them.
TEST(MarkersClearOfButtons, TheFlagsMarkerAlongTheScreensSidesStandsOffTheRailsOfTheSideButtons) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    WinnerFlagView* view = FlagViewOnTheFirstLevel(driver);
    ASSERT_TRUE(view != nullptr && view->uiMarkerGO);
    engine::World& world = driver.game()->runtime().world();
    view->gameEntity().ReplaceAvailableWinnerFlag(true);
    driver.RunFrames(2);
    auto* rect = view->uiMarkerGO->GetBehaviour<engine::UiRect>();
    ASSERT_TRUE(rect != nullptr && rect->canvas() != nullptr);
    const engine::Canvas& canvas = *rect->canvas();
    engine::UiEventSystem& ui = world.service<engine::UiEventSystem>();
    const engine::Vec2 screen = driver.game()->runtime().screenSize();
    std::vector<engine::Rect> rails;
    for (const char* side : {"LeftRail", "RightRail"}) {
        const engine::SceneObject* rail = world.FindObject(side);
        ASSERT_NE(rail, nullptr) << side;
        for (int i = 0; i < rail->transform().childCount(); ++i) {
            const engine::SceneObject& segment = rail->transform().child(i).object();
            if (segment.activeInHierarchy())
                rails.push_back(OnScreen(canvas, engine::DrawnCanvasBounds(*segment.GetBehaviour<engine::UiRect>())));
        }
    }
    ASSERT_GE(rails.size(), 2u) << "the side buttons at both edges stand on rails";
    const float breadth = screen.x / 20.0f;
    for (float y = screen.y * 0.1f; y < screen.y * 0.9f; y += screen.y * 0.05f)
        for (const float x : {2.0f, screen.x - 2.0f}) {
            const engine::Rect drawn = DrawnWhenAsked(*rect, {x, y}, ui, screen);
            for (const engine::Rect& rail : rails)
                EXPECT_GE(Gap(drawn, rail), breadth - 1.0f)
                    << "asked at (" << x << ", " << y << "), drawn at (" << drawn.x << ", " << drawn.y
                    << ") beside the rail at (" << rail.x << ", " << rail.y << ") " << rail.width << " x "
                    << rail.height;
        }
}

// With the trader's panel open on the game screen, a pointer toward the flag that falls on the panel's close or fold
// button is drawn beside it: the player must still be able to see and press both.
TEST(MarkersClearOfButtons, TheFlagsMarkerStandsOffTheTradersPanelButtons) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    WinnerFlagView* view = FlagViewOnTheFirstLevel(driver);
    ASSERT_TRUE(view != nullptr && view->uiMarkerGO);
    engine::World& world = driver.game()->runtime().world();
    for (UiEntity panel : Members(driver.game()->contexts().ui, UiMatcher::VendorUI))
        panel.ReplaceVendorUIActivity(true);
    driver.RunFrames(2);
    // As the first buff bought on the first level makes it, the flag available with the panel still open.
    view->gameEntity().ReplaceAvailableWinnerFlag(true);
    // The sheet slides in for a second before it stands still.
    driver.RunFrames(120);
    auto* rect = view->uiMarkerGO->GetBehaviour<engine::UiRect>();
    ASSERT_TRUE(rect != nullptr && rect->canvas() != nullptr);
    engine::UiEventSystem& ui = world.service<engine::UiEventSystem>();
    const engine::Vec2 screen = driver.game()->runtime().screenSize();
    const engine::SceneObject* panel = world.FindObject("VendorUI");
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"Sheet/Close", "Sheet/Fold"}) {
        const engine::SceneTransform* found = panel->transform().Find(name);
        const engine::SceneObject* button = found != nullptr ? &found->object() : nullptr;
        ASSERT_TRUE(button != nullptr && button->activeInHierarchy()) << name << " shows on the open panel";
        const auto* buttonRect = button->GetBehaviour<engine::UiRect>();
        ui.Layout(screen);
        const engine::Rect shown = OnScreen(*buttonRect->canvas(), engine::DrawnCanvasBounds(*buttonRect));
        ASSERT_TRUE(engine::Overlaps(shown, {0, 0, screen.x, screen.y})) << name << " stands on the screen";
        const engine::Vec2 middle{shown.x + shown.width * 0.5f, shown.y + shown.height * 0.5f};
        for (const char* side : {"LeftRail", "RightRail"})
            EXPECT_FALSE(world.FindObject(side)->GetBehaviour<engine::HudRail>()->Backs(*button))
                << "the panel brings its own frame; no side rail runs behind " << name;
        const engine::Rect drawn = DrawnWhenAsked(*rect, middle, ui, screen);
        EXPECT_FALSE(engine::Overlaps(drawn, shown))
            << "asked on " << name << " at (" << middle.x << ", " << middle.y << "), drawn at (" << drawn.x << ", "
            << drawn.y << ") " << drawn.width << " x " << drawn.height;
    }
}

}  // namespace
