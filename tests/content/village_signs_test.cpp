// The village's building signs are what the player taps (and what its lesson points at), so they are always drawn,
// even where they meet the village's own counters and buttons. Drawn under a counter a sign is covered and can't be
// read, and a sign cut by the screen's edge can't be either, so the village's framing keeps every sign whole on the
// screen and clear of them on the screens a phone held upright has, the narrowest included.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "meta/scene/buildings/building_views.h"
#include "root/app_test_support.h"

namespace {

struct Shown {
    std::string name;
    engine::Rect rect;
};

// The shown pictures and texts of the village's screen canvas, in screen pixels; a window's dimmed backdrop would
// cover the whole screen, but no window is open here, and anything as large is left out all the same. The lesson's
// hand points at a sign on purpose, so it is left out too.
void CollectInterface(const engine::SceneObject& object, const engine::Canvas& canvas, engine::Vec2 screen,
                      std::vector<Shown>& out) {
    if (!object.activeInHierarchy() || object.name() == "VillageTutorial")
        return;
    const auto* graphic = object.GetBehaviour<engine::Graphic>();
    const auto* rect = object.GetBehaviour<engine::UiRect>();
    if (graphic != nullptr && graphic->enabled() && rect != nullptr) {
        const engine::Rect bounds = rect->CanvasBounds();
        const engine::Vec2 low = canvas.CanvasToScreen({bounds.x, bounds.y});
        const engine::Vec2 size = canvas.CanvasToScreen({bounds.width, bounds.height});
        if (size.x * size.y < screen.x * screen.y * 0.25f)
            out.push_back({object.name(), {low.x, low.y, size.x, size.y}});
    }
    const engine::SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectInterface(t.child(i).object(), canvas, screen, out);
}

TEST(VillageSigns, NoBuildingSignRunsUnderTheVillagesCountersOrButtons) {
    auto app = app_test::BootToMainScene("village-signs");
    ASSERT_NE(app, nullptr);
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(app_test::EnterVillage(*app));
    for (const engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{720, 1280}, engine::Vec2{540, 1200},
                                      engine::Vec2{480, 1040}, engine::Vec2{540, 1170}}) {
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        app->runtime().platform().PushAppEvent(
            {engine::AppEventType::Resized, static_cast<int>(screen.x), static_cast<int>(screen.y)});
        app_test::RunUntil(
            *app, [] { return false; }, 60);
        const engine::Camera* camera = engine::ScreenCamera(app->runtime().cameras());
        ASSERT_NE(camera, nullptr);

        std::vector<Shown> interface;
        std::vector<const MetaBuildingInterface*> signs;
        world.FindBehaviours(signs);
        ASSERT_EQ(signs.size(), 7u);
        const engine::Canvas* sign = signs.front()->Canvas.get();
        ASSERT_NE(sign, nullptr);
        std::vector<engine::Canvas*> canvases;
        world.FindBehaviours(canvases);
        for (const engine::Canvas* canvas : canvases)
            if (canvas->mode != engine::Canvas::Mode::World && canvas->object().layer() == sign->object().layer())
                CollectInterface(canvas->object(), *canvas, screen, interface);
        ASSERT_FALSE(interface.empty()) << "the village's counters are found";

        std::vector<std::string> covered;
        for (const MetaBuildingInterface* view : signs) {
            const std::optional<engine::Rect> at = engine::WorldCanvasScreenRect(*view->Canvas, *camera);
            ASSERT_TRUE(at.has_value()) << view->object().name();
            if (!engine::Inside(*at, {0, 0, screen.x, screen.y}))
                covered.push_back(fmt::format("{} at ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) leaves the screen",
                                              view->object().name(), at->x, at->y, at->x + at->width,
                                              at->y + at->height));
            for (const Shown& element : interface)
                if (engine::Overlaps(*at, element.rect))
                    covered.push_back(fmt::format("{} at ({:.0f}, {:.0f}) under {} at ({:.0f}, {:.0f})",
                                                  view->object().name(), at->x, at->y + at->height, element.name,
                                                  element.rect.x, element.rect.y));
        }
        EXPECT_TRUE(covered.empty()) << fmt::format("{}", fmt::join(covered, "\n"));
    }
}

}  // namespace
