// The warden's health bar has no body under it to stand over: it once stood in the middle of the screen over the
// fight, across the enemies' bodies. It stands with the display instead, clear of the counters and the buttons on
// every shape the monkey plays on.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "driver/screen_overlaps.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "root/driver_test_support.h"
#include "ui/hud/player_hud.h"

namespace {

struct Shape {
    int width;
    int height;
};

TEST(WardenBarApart, TheWardensBarStandsWithTheDisplayClearOfEveryElement) {
    playtest::RunSettings settings;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    // A battle on the volcano, where the crypt gives the warden's form.
    driver_test::StartOnRow(driver, {.row = 27, .heroLevel = 10}, true);
    engine::Runtime& runtime = *driver.runtime();
    auto* hud = runtime.world().FindBehaviour<UIWardenHUD>(true);
    ASSERT_NE(hud, nullptr);
    engine::SceneObject* pad = hud->pad.get();
    ASSERT_NE(pad, nullptr);
    // As the form starts: the bar shows and fades in.
    pad->SetActive(true);
    pad->GetBehaviour<engine::CanvasGroup>()->alpha = 1.0f;
    ASSERT_TRUE(driver.Do("wait 1")) << driver.failureText();

    for (const Shape shape :
         {Shape{540, 960}, Shape{480, 1040}, Shape{720, 1280}, Shape{360, 640}, Shape{960, 540}, Shape{600, 1000}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        runtime.platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        ASSERT_TRUE(driver.Do("wait 1")) << driver.failureText();
        const auto* rect = pad->GetBehaviour<engine::UiRect>();
        const engine::Rect drawn = engine::DrawnCanvasBounds(*rect);
        const float scale = rect->canvas()->scaleFactor();
        const engine::Rect onScreen{drawn.x * scale, drawn.y * scale, drawn.width * scale, drawn.height * scale};
        const std::vector<engine::Rect> display = engine::HudRects(runtime.ui());
        EXPECT_TRUE(std::any_of(display.begin(), display.end(), [&](const engine::Rect& r) {
            return engine::Inside(onScreen, r);
        })) << "the bar is one of the display's elements";
        const std::vector<std::string> overlaps = playtest::HudOverlaps(runtime);
        EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, "\n"));
    }
}

}  // namespace
