// The labels over the first camp's pads and buildings read one by one, at one size. Two labels that the heads-up
// display pushed aside once landed on the same spot and printed one number over the other, and the starter stack's
// count grew with the stack as it unwrapped, twice the size of every price, over the first screen of the game.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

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

}  // namespace
