// A claimed reward of the village's reward track is dimmed and ticked, and still says what it gave: the tick once
// stood in the middle of its cell, over the reward's picture and its amount ("500" under a green tick).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "root/app_test_support.h"

namespace {

engine::Rect BoundsOf(engine::SceneTransform& cell, const char* path) {
    engine::SceneTransform* part = cell.Find(path);
    EXPECT_NE(part, nullptr) << path;
    return part != nullptr ? part->object().GetBehaviour<engine::UiRect>()->CanvasBounds() : engine::Rect{};
}

TEST(RewardTicks, AClaimedRewardsTickLeavesItsPictureAndAmountInSight) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("reward-ticks"));
    ASSERT_NE(app, nullptr);
    engine::World& world = app->runtime().world();
    engine::SceneObject& holder = world.CreateObject("Track");
    auto& canvas = holder.AddBehaviour<engine::Canvas>();
    holder.AddBehaviour<engine::UiRect>();
    engine::SceneObject& row = app->runtime().scenes().Instantiate("meta/meta_reward_row", &holder.transform());
    canvas.Layout({540, 960});
    for (const char* name : {"Free", "Premium"}) {
        SCOPED_TRACE(name);
        engine::SceneTransform* cell = row.transform().Find(name);
        ASSERT_NE(cell, nullptr);
        const engine::Rect tick = BoundsOf(*cell, "Dark/Check");
        EXPECT_GT(tick.width, 0.0f);
        EXPECT_FALSE(engine::Overlaps(tick, BoundsOf(*cell, "Amount"))) << "the tick covers the amount";
        EXPECT_FALSE(engine::Overlaps(tick, BoundsOf(*cell, "Image"))) << "the tick covers the picture";
        EXPECT_TRUE(engine::Inside(tick, cell->object().GetBehaviour<engine::UiRect>()->CanvasBounds()));
    }
}

}  // namespace
