// The labels over the first camp's pads and buildings read one by one, at one size. Two labels that the heads-up
// display pushed aside once landed on the same spot and printed one number over the other, and the starter stack's
// count grew with the stack as it unwrapped, twice the size of every price, over the first screen of the game.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "root/driver_test_support.h"

namespace {

struct Label {
    std::string name;
    engine::Rect rect;
};

TEST(WorldLabelsApart, TheFirstCampsLabelsStandApartAtTheSizeOfEveryLabel) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{480, 1040}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        std::unique_ptr<playtest::Driver> started;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, width, height));
        playtest::Driver& driver = *started;
        engine::Runtime& runtime = driver.game()->runtime();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);

        std::vector<engine::Canvas*> canvases;
        runtime.world().FindBehaviours(canvases);
        std::vector<Label> standing;
        std::vector<std::string> tooTall;
        for (const engine::Canvas* canvas : canvases) {
            if (canvas->mode != engine::Canvas::Mode::World || !canvas->isActiveAndEnabled() ||
                canvas->coveredByHud() || !camera->cullingMask.Contains(canvas->object().layer()))
                continue;
            const std::optional<engine::Rect> shown = engine::WorldCanvasScreenRect(*canvas, *camera);
            if (!shown)
                continue;
            const std::string name = playtest::PathOf(canvas->object());
            if (const float tall = engine::TallestWorldText(*canvas); tall > engine::kTallestWorldLabelText)
                tooTall.push_back(fmt::format("{} writes {:.2f} m tall", name, tall));
            if (!engine::LiesFlat(*canvas))
                standing.push_back({name, *shown});
        }
        EXPECT_GE(standing.size(), 3u) << "the shrine's level and price and the starter stack's count show";
        EXPECT_TRUE(tooTall.empty()) << fmt::format("{}", fmt::join(tooTall, ", "));
        std::vector<std::string> stacked;
        for (std::size_t a = 0; a < standing.size(); ++a)
            for (std::size_t b = a + 1; b < standing.size(); ++b)
                if (engine::Overlaps(standing[a].rect, standing[b].rect))
                    stacked.push_back(standing[a].name + " over " + standing[b].name);
        EXPECT_TRUE(stacked.empty()) << fmt::format("{}", fmt::join(stacked, ", "));
    }
}

// The shrine's level stands on it and its price (or "MAX") over the level: with no room between them the two read
// as one tower of numbers. They stand apart by a clear gap, one over the other or side by side, and both show whole
// on every shape of phone, where the display may push one of them aside.
TEST(WorldLabelsApart, TheShrinesLevelAndPriceStandApartOnEveryShape) {
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{540, 1170}, std::pair{480, 1040}, std::pair{960, 540}, std::pair{720, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        std::unique_ptr<playtest::Driver> started;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, width, height));
        engine::Runtime& runtime = started->game()->runtime();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);
        const engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        engine::SceneObject* shrine = runtime.world().FindObject("PlayerUpgradeZone");
        ASSERT_NE(shrine, nullptr);
        std::optional<engine::Rect> shown[2];
        const char* names[2] = {"Level", "Price"};
        for (int i = 0; i < 2; ++i) {
            engine::SceneTransform* label = shrine->transform().Find(names[i]);
            ASSERT_NE(label, nullptr) << names[i];
            const engine::Canvas* canvas = label->object().GetBehaviour<engine::Canvas>();
            ASSERT_TRUE(canvas != nullptr && canvas->isActiveAndEnabled() && !canvas->coveredByHud())
                << "the shrine's " << names[i] << " shows";
            shown[i] = engine::WorldCanvasScreenRect(*canvas, *camera);
            ASSERT_TRUE(shown[i] && engine::Inside(*shown[i], screen)) << "the shrine's " << names[i] << " is whole";
        }
        const engine::Rect& level = *shown[0];
        const engine::Rect& price = *shown[1];
        // A fifth of a label's height between them, over or beside.
        const float room = 0.2f * price.height;
        const float over = std::max(price.y - (level.y + level.height), level.y - (price.y + price.height));
        const float beside = std::max(price.x - (level.x + level.width), level.x - (price.x + price.width));
        EXPECT_TRUE(over >= room || beside >= room)
            << "the price and the level stand " << over << " px apart up the screen and " << beside << " px across it; "
            << room << " px wanted";
    }
}

// A label that the display pushes aside stands a little way off it, not against it, where it would read as one with
// the counter beside it: on every shape of phone, in the first camp and in a later camp with its launcher and
// airport, whose labels stand at the top of the view under the counters.
TEST(WorldLabelsApart, ALabelPushedAsideKeepsRoomOffTheDisplay) {
    for (const bool later : {false, true})
        for (const auto& [width, height] :
             {std::pair{540, 960}, std::pair{540, 1170}, std::pair{480, 1040}, std::pair{960, 540}}) {
            SCOPED_TRACE(fmt::format("{} camp at {}x{}", later ? "a later" : "the first", width, height));
            std::unique_ptr<playtest::Driver> started;
            ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, width, height));
            if (later) {
                ASSERT_NO_FATAL_FAILURE(driver_test::RestartOnRow(*started, {.row = 4, .heroLevel = 5}, true));
            }
            engine::Runtime& runtime = started->game()->runtime();
            runtime.ui().Layout(runtime.screenSize());
            const float room = std::min(width, height) * engine::kWorldLabelHudRoomShare;
            const std::vector<engine::Rect> hud = engine::HudRects(runtime.ui());
            const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
            ASSERT_NE(camera, nullptr);
            // The room is asked of the labels the display moved, and the case holds nothing unless one was; a label
            // that stands clear where it is stays there, however near.
            std::vector<engine::Canvas*> canvases;
            runtime.world().FindBehaviours(canvases);
            std::vector<engine::Rect> pushed;
            for (const engine::Canvas* canvas : canvases)
                if (canvas->mode == engine::Canvas::Mode::World && canvas->keepClearOfHud &&
                    canvas->isActiveAndEnabled() && !canvas->coveredByHud() && glm::length(canvas->nudge()) > 0.0f)
                    if (const std::optional<engine::Rect> shown = engine::WorldCanvasScreenRect(*canvas, *camera))
                        pushed.push_back(*shown);
            EXPECT_FALSE(pushed.empty()) << "no label was pushed aside by the display";
            std::vector<std::string> near;
            for (const engine::Rect& label : pushed)
                for (const engine::Rect& element : hud)
                    if (engine::Overlaps({label.x - room + 1, label.y - room + 1, label.width + 2 * room - 2,
                                          label.height + 2 * room - 2},
                                         element))
                        near.push_back(fmt::format("a label at {:.0f},{:.0f} against the display at {:.0f},{:.0f}",
                                                   label.x, label.y, element.x, element.y));
            EXPECT_TRUE(near.empty()) << fmt::format("{}", fmt::join(near, "; "));
        }
}

}  // namespace
