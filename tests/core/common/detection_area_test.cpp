// Zone markers: their world bounds.
#include <gtest/gtest.h>

#include "core/common/detection_area.h"
#include "engine/scene/world.h"

namespace {

// Checks that WorldBounds applies the object's scale to the local centre and size before adding
// its position.
TEST(DetectionAreaTest, BoundsFollowTheObjectsPlaceAndScale) {
    engine::World world;
    world.CreateScene("Main");
    engine::SceneObject& object = world.CreateObject("zone");
    object.transform().SetPosition({10, 0, 5});
    object.transform().SetLocalScale({2, 1, 2});
    auto& area = object.AddBehaviour<DetectionArea>();
    area.center = {1, 0, 0};
    area.size = {4, 2, 6};
    const engine::Bounds bounds = area.WorldBounds();
    // x is 10 + 1 * 2 = 12.
    EXPECT_EQ(bounds.center, engine::Vec3(12, 0, 5));
    // Extents are half sizes: 4 * 2 / 2, 2 * 1 / 2 and 6 * 2 / 2.
    EXPECT_EQ(bounds.extents, engine::Vec3(4, 1, 6));
}

}  // namespace
