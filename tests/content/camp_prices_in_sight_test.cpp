// The prices over the first camp's pads are what the player reads to know what the starter silver buys. Where a pad
// stands at the screen's edge or by the counters, its price moves to stay read, whole on the screen, rather than
// vanish: on the default phone the yellow pad at the right once showed no price at all.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_text.h"
#include "root/driver_test_support.h"

namespace {

// Whether the canvas holds a text that shows a number, as a pad's price does.
bool ShowsANumber(const engine::SceneObject& object) {
    if (!object.activeInHierarchy())
        return false;
    if (const auto* text = object.GetBehaviour<engine::UiText>();
        text != nullptr && text->enabled() && !text->text.empty() &&
        text->text.find_first_not_of("0123456789") == std::string::npos)
        return true;
    const engine::SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (ShowsANumber(t.child(i).object()))
            return true;
    return false;
}

TEST(CampPricesInSight, EveryPriceOfAPadInViewShowsWholeOnTheScreen) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{480, 1040}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        std::unique_ptr<playtest::Driver> started;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, width, height));
        playtest::Driver& driver = *started;
        engine::Runtime& runtime = driver.game()->runtime();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);
        const engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};

        std::vector<engine::Canvas*> canvases;
        runtime.world().FindBehaviours(canvases);
        int prices = 0;
        std::vector<std::string> hidden;
        for (const engine::Canvas* canvas : canvases) {
            if (canvas->mode != engine::Canvas::Mode::World || !canvas->keepClearOfHud ||
                !canvas->isActiveAndEnabled() || !camera->cullingMask.Contains(canvas->object().layer()) ||
                !ShowsANumber(canvas->object()))
                continue;
            // A pad in view: where the price stands in the world lies on the screen.
            const engine::Vec3 at = camera->WorldToScreenPoint(canvas->transform().position());
            if (at.z <= 0 || !engine::Inside({at.x, at.y, 0, 0}, screen))
                continue;
            ++prices;
            const std::optional<engine::Rect> shown = engine::WorldCanvasScreenRect(*canvas, *camera);
            if (canvas->coveredByHud() || !shown || !engine::Inside(*shown, screen))
                hidden.push_back(fmt::format("{} at ({:.0f}, {:.0f})", playtest::PathOf(canvas->object()), at.x, at.y));
        }
        EXPECT_GE(prices, 2) << "the camp's pads are in view";
        EXPECT_TRUE(hidden.empty()) << fmt::format("{}", fmt::join(hidden, ", "));
    }
}

}  // namespace
