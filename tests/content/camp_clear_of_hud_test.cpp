// The first camp is the first thing a new player sees: the camera frames its buildings and pads clear of the
// heads-up display, on every shape of screen the game supports. Framed from too near the top, the shrine at the
// camp's left stood under the bonus button on a tall phone, its level hidden with it.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/screen_overlaps.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

// Where each thing of the camp that carries a label stands: a pad's or building's label hangs from it.
std::vector<playtest::FollowedPoint> LabelledThings(engine::Runtime& runtime) {
    std::vector<engine::Canvas*> canvases;
    runtime.world().FindBehaviours(canvases);
    std::vector<playtest::FollowedPoint> points;
    for (const engine::Canvas* canvas : canvases) {
        const engine::SceneTransform* holder = canvas->transform().parent();
        if (canvas->mode != engine::Canvas::Mode::World || !canvas->keepClearOfHud || !canvas->isActiveAndEnabled() ||
            holder == nullptr)
            continue;
        points.push_back({playtest::PathOf(holder->object()), holder->position()});
    }
    return points;
}

TEST(CampClearOfHud, TheFirstCampsBuildingsAndPadsStandClearOfTheDisplay) {
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{480, 1040}, Shape{720, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> driver;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(driver, shape.width, shape.height));
        engine::Runtime& runtime = *driver->runtime();
        const std::vector<playtest::FollowedPoint> things = LabelledThings(runtime);
        EXPECT_GE(things.size(), 3u) << "the shrine and the pads carry labels";
        const std::vector<std::string> under = playtest::UnderHud(runtime, things);
        EXPECT_TRUE(under.empty()) << fmt::format("{}", fmt::join(under, "\n"));
    }
}

}  // namespace
