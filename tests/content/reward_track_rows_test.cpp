// The village's reward track opens on whole rows: its scroll view is as tall as a whole number of rows, so the row
// at its foot stands whole and is not cut in half by the panel's edge, on every screen shape. A finger scrolls to
// the rows below; the view itself stands whole inside its panel.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/app/runtime.h"
#include "engine/core/geometry.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "root/app_test_support.h"

namespace {

// Boots the app once, raises the battle pass view by a request entity, then measures it at five
// screen shapes. For each shape a resize event goes through the platform, the canvas is laid out,
// and the bounds of panel, scroll view and rows are compared in canvas units. The canvas is found
// by walking up the parents, starting with the view's own object.
engine::Canvas* CanvasAbove(engine::SceneObject& object) {
    for (engine::SceneTransform* up = &object.transform(); up != nullptr; up = up->parent())
        if (auto* canvas = up->object().GetBehaviour<engine::Canvas>(); canvas != nullptr)
            return canvas;
    return nullptr;
}

TEST(RewardTrackRows, TheTrackOpensOnWholeRowsInsideItsPanel) {
    auto app = app_test::BootToMainScene("reward-track-rows");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(app_test::EnterVillage(*app, 60));
    contexts.meta.CreateEntity().AddBattlePassStatusChangeRequest(true);
    // The condition never holds, so this is a fixed wait that ends on its limit of 60, giving the
    // request time to be served before the view is looked up.
    app_test::RunUntil(
        *app, [] { return false; }, 60);
    BattlePassView* view = world.FindBehaviour<BattlePassView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Scroll && view->RewardGroupTransform);
    engine::Canvas* canvas = CanvasAbove(view->object());
    ASSERT_NE(canvas, nullptr);
    const engine::SceneTransform& rows = view->RewardGroupTransform->transform();
    // If every row fitted in the view, none could be cut at its foot and the check below would
    // prove nothing.
    ASSERT_GT(rows.childCount(), 6) << "the track has more rows than a screen holds";
    auto* panel = view->object().transform().Find("Panel");
    ASSERT_NE(panel, nullptr);

    for (const engine::Vec2 shape : {engine::Vec2{540, 960}, engine::Vec2{480, 1040}, engine::Vec2{960, 540},
                                     engine::Vec2{540, 1170}, engine::Vec2{720, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
        app->runtime().platform().PushAppEvent(
            {engine::AppEventType::Resized, static_cast<int>(shape.x), static_cast<int>(shape.y)});
        app_test::RunUntil(
            *app, [] { return false; }, 30);
        // Laid out at exactly this shape just before measuring, so the rectangles compared below
        // belong to the same layout.
        canvas->Layout(shape);
        const engine::Rect sight = view->Scroll->object().GetBehaviour<engine::UiRect>()->CanvasBounds();
        EXPECT_TRUE(engine::Inside(sight, panel->object().GetBehaviour<engine::UiRect>()->CanvasBounds()))
            << "the scroll view leaves its panel";
        int whole = 0;
        // A row must lie wholly inside the view or wholly clear of it. In a view from 0 to 400, a
        // row from 350 to 450 is neither, and fails.
        for (int i = 0; i < rows.childCount(); ++i) {
            const engine::Rect row = rows.child(i).object().GetBehaviour<engine::UiRect>()->CanvasBounds();
            if (engine::Inside(row, sight))
                ++whole;
            else
                EXPECT_FALSE(engine::Overlaps(row, sight)) << "row " << i << " is cut by the foot of the view";
        }
        // Without this floor a collapsed view, with each row clear of it, would pass the loop
        // above.
        EXPECT_GE(whole, 4) << "the view holds too few rows to read the track";
    }
}

}  // namespace
