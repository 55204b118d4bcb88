// The display reads as laid over the world, not as loose pieces among the models: the player's level, the level's
// name, its progress and the settings sit on one band across the top of the screen, the side buttons on solid rails
// at the screen's edges, and the world's labels keep off both.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera_manager.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

constexpr Shape kShapes[] = {{540, 960}, {540, 1170}, {480, 1040}, {720, 960}, {960, 540}};

std::string Where(const engine::Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

// What an element of a screen canvas draws, in screen pixels (y up), when it shows.
std::optional<engine::Rect> DrawnOnScreen(const engine::UiRect& rect) {
    if (rect.canvas() == nullptr || !rect.object().activeInHierarchy())
        return std::nullopt;
    const engine::Canvas& canvas = *rect.canvas();
    const engine::Rect r = engine::DrawnCanvasBounds(rect);
    const engine::Vec2 low = canvas.CanvasToScreen({r.x, r.y});
    const engine::Vec2 size = canvas.CanvasToScreen({r.width, r.height});
    return engine::Rect{low.x, low.y, size.x, size.y};
}

std::optional<engine::Rect> DrawnOnScreen(const engine::World& world, std::string_view name) {
    const engine::SceneObject* object = world.FindObject(name);
    const auto* rect = object != nullptr ? object->GetBehaviour<engine::UiRect>() : nullptr;
    return rect != nullptr ? DrawnOnScreen(*rect) : std::nullopt;
}

void Resize(playtest::Driver& driver, const Shape shape) {
    driver.runtime()->platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    driver.runtime()->ui().Layout(driver.runtime()->screenSize());
}

TEST(HudBacked, TheTopOfTheDisplaySitsOnOneBandAcrossTheScreenThatTheCampsLabelsKeepOff) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    // The jungle's first camp with the launcher and the airport bought.
    driver_test::StartOnRow(driver, {.row = 14, .heroLevel = 7}, true);
    // At the back of the camp, so the buildings before him and their prices stand high on the screen.
    ASSERT_TRUE(driver.Do("steer 0 0 -26 1")) << driver.failureText();
    driver.LiftFinger();
    engine::Runtime& runtime = *driver.runtime();
    const engine::World& world = runtime.world();
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        Resize(driver, shape);
        const engine::Vec2 screen = runtime.screenSize();
        const std::optional<engine::Rect> band = DrawnOnScreen(world, "TopBand");
        ASSERT_TRUE(band.has_value()) << "a band backs the top of the display";
        EXPECT_LE(band->x, 0.0f) << Where(*band);
        EXPECT_GE(band->x + band->width, screen.x) << Where(*band);
        EXPECT_GE(band->y + band->height, screen.y) << "the band reaches the top edge: " << Where(*band);
        EXPECT_LT(band->height, screen.y * 0.2f) << "the band leaves the world its room: " << Where(*band);
        for (const char* piece : {"PlayerLevel", "LevelPlate", "LevelProgress", "SettingsButton"}) {
            const std::optional<engine::Rect> drawn = DrawnOnScreen(world, piece);
            ASSERT_TRUE(drawn.has_value()) << piece << " shows";
            EXPECT_TRUE(engine::Inside(*drawn, *band))
                << piece << " at " << Where(*drawn) << " lies off the band at " << Where(*band);
        }
        for (const engine::Rect& label : engine::ShownWorldLabelRects(runtime.ui(), runtime.cameras()))
            EXPECT_FALSE(engine::Overlaps(label, *band))
                << "a world label at " << Where(label) << " lies under the band at " << Where(*band);
    }
}

// The rails' segments that show, in screen pixels.
std::vector<engine::Rect> RailSegments(const engine::World& world) {
    std::vector<engine::Rect> segments;
    for (const char* rail : {"LeftRail", "RightRail"}) {
        const engine::SceneObject* object = world.FindObject(rail);
        if (object == nullptr)
            continue;
        const engine::SceneTransform& t = object->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (const auto* rect = t.child(i).object().GetBehaviour<engine::UiRect>())
                if (const std::optional<engine::Rect> drawn = DrawnOnScreen(*rect))
                    segments.push_back(*drawn);
    }
    return segments;
}

TEST(HudBacked, TheSideButtonsSitOnSolidRailsAtTheScreensEdgesThatTheWorldsLabelsKeepOff) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    // A camp of the desert with the shop, the village, the bonus levels and the side offers on the screen.
    driver_test::StartOnRow(driver, {.row = 14, .heroLevel = 7}, true);
    ASSERT_TRUE(driver.Do("wait 2s")) << driver.failureText();
    engine::Runtime& runtime = *driver.runtime();
    const engine::World& world = runtime.world();
    std::vector<const engine::UiRect*> buttons;
    for (const char* name : {"ShopButton", "VillageButton", "BonusLevelEnterButton"})
        if (const engine::SceneObject* object = world.FindObject(name))
            buttons.push_back(object->GetBehaviour<engine::UiRect>());
    if (const engine::SceneObject* column = world.FindObject("BonusColumn"))
        for (int i = 0; i < column->transform().childCount(); ++i)
            if (const engine::SceneTransform* body = column->transform().child(i).Find("Body"))
                buttons.push_back(body->object().GetBehaviour<engine::UiRect>());
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        Resize(driver, shape);
        const engine::Vec2 screen = runtime.screenSize();
        const std::vector<engine::Rect> segments = RailSegments(world);
        int left = 0, right = 0;
        for (const engine::UiRect* button : buttons) {
            const std::optional<engine::Rect> drawn = button != nullptr ? DrawnOnScreen(*button) : std::nullopt;
            // A side offer not made stands parked past the edge.
            if (!drawn || !engine::Overlaps(*drawn, {0, 0, screen.x, screen.y}))
                continue;
            (drawn->x + drawn->width * 0.5f < screen.x * 0.5f ? left : right) += 1;
            const auto backing = std::find_if(segments.begin(), segments.end(),
                                              [&](const engine::Rect& s) { return engine::Inside(*drawn, s); });
            ASSERT_NE(backing, segments.end())
                << button->object().name() << " at " << Where(*drawn) << " floats over the world";
            EXPECT_TRUE(backing->x <= 0.5f || backing->x + backing->width >= screen.x - 0.5f)
                << "its rail at " << Where(*backing) << " stands off the screen's edge";
            EXPECT_LT(backing->width, screen.x * 0.25f) << "the rail leaves the world its room: " << Where(*backing);
        }
        EXPECT_GE(left, 3) << "the shop, the village and the bonus levels show at the left";
        EXPECT_GE(right, 1) << "a side offer shows at the right";
        for (const engine::Rect& label : engine::ShownWorldLabelRects(runtime.ui(), runtime.cameras()))
            for (const engine::Rect& segment : segments)
                EXPECT_FALSE(engine::Overlaps(label, segment))
                    << "a world label at " << Where(label) << " lies under a rail at " << Where(segment);
    }
}

// A window hides the display under it, so the side buttons and the band do not peek out round its edges: the
// settings cover it while they show, and once they close the display is back.
TEST(HudBacked, TheDisplayHidesUnderTheSettingsWindowAndComesBackWhenItCloses) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    engine::UiEventSystem& ui = driver.runtime()->ui();
    EXPECT_FALSE(ui.hudCovered()) << "in play the display shows";
    ASSERT_TRUE(driver.Do("tap SettingsButton")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 30")) << driver.failureText();
    EXPECT_TRUE(ui.hudCovered()) << "the display peeks out round the settings window";
    const auto close = finger::Tappable(driver, "SettingsScreen/Window/Close");
    ASSERT_TRUE(close) << "no finger reaches the settings' close button";
    ASSERT_TRUE(driver.Do("tap " + *close)) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 30")) << driver.failureText();
    EXPECT_FALSE(ui.hudCovered()) << "the display stays hidden after the window closed";
}

// The place an object takes in its canvas's drawing order: its and its parents' places among their siblings, from
// the top down. An object drawn later than another covers it.
std::vector<int> DrawOrder(const engine::SceneObject& object) {
    std::vector<int> order;
    for (const engine::SceneTransform* at = &object.transform(); at != nullptr; at = at->parent())
        order.insert(order.begin(), at->siblingIndex());
    return order;
}

// The low-health glow tints the world round the edges, not the display: the band, the counters and the side
// buttons draw over it in their own colours.
TEST(HudBacked, TheLowHealthGlowLiesUnderTheDisplay) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    const auto heroes = Members(game, GameMatcher::Player);
    ASSERT_FALSE(heroes.empty());
    GameEntity hero = heroes.front();
    ASSERT_TRUE(hero.hasMaxHealth());
    hero.ReplaceHealth(std::max(1, hero.maxHealth().value / 10));
    ASSERT_TRUE(driver.Do("wait 2")) << driver.failureText();
    const engine::World& world = driver.runtime()->world();
    const engine::SceneObject* glow = world.FindObject("LowHealth");
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->activeInHierarchy()) << "a tenth of the hero's health shows the glow";
    // The display's pieces beside the glow on the game screen, as other screens have pieces of the same names.
    const engine::SceneTransform* screen = glow->transform().parent();
    ASSERT_NE(screen, nullptr);
    for (const char* piece : {"TopBand", "Storage", "LeftRail", "RightRail"}) {
        const engine::SceneTransform* over = screen->Find(piece);
        ASSERT_NE(over, nullptr) << piece;
        EXPECT_LT(DrawOrder(*glow), DrawOrder(over->object())) << "the glow is drawn over " << piece;
    }
}

}  // namespace
