// The village lesson points into the House's window, which lowers its panel under the counters only as far as the
// screen's shape asks: the hand and the spotlight's hole (the one place the player can reach) stand on the control
// they point at, on every shape the game runs on, when the window opens there and when the screen turns with the
// window open.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <iterator>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/core/geometry.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "meta/scene/tutorial/village_tutorial_views.h"
#include "meta/scene/windows/building_window_views.h"
#include "root/app_test_support.h"

namespace {

using MetaInfrastructure::Tutorial::CanvasCentre;

void Wait(Application& app, int frames) {
    app_test::RunUntil(
        app, [] { return false; }, frames);
}

template <class T>
T* TheOne(engine::World& world) {
    std::vector<T*> found;
    world.FindBehaviours(found, true);
    return found.size() == 1 ? found.front() : nullptr;
}

bool Inside(engine::Vec3 point, const engine::Rect& r) {
    return point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height;
}

TEST(VillageLessonHand, PointsAtTheHousesButtonsWhereverItsWindowStands) {
    auto app = app_test::BootToMainScene("village-lesson-hand");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(app_test::EnterVillage(*app, 60));
    MetaEntity house = app_test::VillageBuilding(contexts, BuildingType::House);
    auto* hand = TheOne<MetaTutorialHandView>(world);
    auto* mask = TheOne<MetaTutorialMask>(world);
    auto* window = TheOne<MetaBuildingInfoView>(world);
    ASSERT_FALSE(house.null());
    ASSERT_TRUE(hand != nullptr && mask != nullptr && window != nullptr && window->UpgradeButton &&
                window->CloseButton && mask->MaskTransform);
    // Long enough for the window to grow, the lesson to look again and the hand to come to rest.
    constexpr int kSettle = 120;

    const auto expectPointingAt = [&](const engine::UiButton& button, const char* what) {
        const engine::Rect target = button.object().GetBehaviour<engine::UiRect>()->CanvasBounds();
        const engine::Vec3 handAt = CanvasCentre(*hand->object().GetBehaviour<engine::UiRect>());
        const engine::Vec3 holeAt = CanvasCentre(*mask->MaskTransform);
        EXPECT_TRUE(Inside(handAt, target))
            << fmt::format("the hand at {:.0f},{:.0f}, the {} at y {:.0f} to {:.0f}", handAt.x, handAt.y, what,
                           target.y, target.y + target.height);
        EXPECT_TRUE(Inside(holeAt, target))
            << fmt::format("the spotlight at {:.0f},{:.0f}, the {} at y {:.0f} to {:.0f}", holeAt.x, holeAt.y, what,
                           target.y, target.y + target.height);
    };

    const engine::Vec2 shapes[] = {{540, 960}, {540, 1170}, {480, 1040}, {720, 960}, {960, 540}};
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        const engine::Vec2 shape = shapes[i];
        SCOPED_TRACE(fmt::format("at {}x{}", shape.x, shape.y));
        app->runtime().platform().PushAppEvent(
            {engine::AppEventType::Resized, static_cast<int>(shape.x), static_cast<int>(shape.y)});
        Wait(*app, kSettle);
        if (i > 0) {
            SCOPED_TRACE("the screen turned with the window open");
            expectPointingAt(*window->UpgradeButton, "build button");
            for (MetaEntity info : Members(contexts.meta, MetaMatcher::MetaBuildingInfoView))
                info.isMetaBuildingInfoWindowCloseRequest(true);
            Wait(*app, kSettle);
        }
        // Opened afresh at this shape.
        house.isMetaBuildingInfoWindowOpenRequest(true);
        Wait(*app, kSettle);
        expectPointingAt(*window->UpgradeButton, "build button");
    }
    // Built, the lesson's last step points at the way out of the window.
    window->UpgradeButton->Click();
    Wait(*app, 4 * kSettle);
    expectPointingAt(*window->CloseButton, "close button");
}

}  // namespace
