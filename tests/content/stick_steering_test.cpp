// The driver leans the stick the way the game reads it: the stick's angle plus the play camera's yaw is the hero's
// heading. Steering by the picture instead bent every walk with the camera's pitch and lens, so a new framing
// changed where recorded plays and the tour's bots went, and who won their battles.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "driver/driver.h"
#include "engine/core/geometry.h"
#include "root/driver_test_support.h"

namespace {

TEST(StickSteering, TheHeroWalksStraightAtHisTargetOnEveryShapeOfScreen) {
    struct Shape {
        int width;
        int height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(fmt::format("first camp at {}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> driver;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(driver, shape.width, shape.height));
        const engine::Vec3 start = *driver->game()->heroPosition();
        // Across the open sand, half to the side and half ahead: where a picture's slant bends the way most.
        const engine::Vec3 target = start + engine::Vec3(-3, 0, 3);
        // Once he has turned to the way and is up to speed.
        for (int frame = 0; frame < 20; ++frame)
            ASSERT_TRUE(driver->HoldStickTowards(target));
        const engine::Vec3 from = *driver->game()->heroPosition();
        for (int frame = 0; frame < 15; ++frame)
            ASSERT_TRUE(driver->HoldStickTowards(target));
        driver->LiftFinger();
        const engine::Vec3 walked = *driver->game()->heroPosition() - from;
        ASSERT_GT(std::hypot(walked.x, walked.z), 0.5f) << "the hero walked";
        const engine::Vec3 way = target - from;
        const float heading = glm::degrees(std::atan2(walked.x, walked.z));
        EXPECT_NEAR(heading, glm::degrees(std::atan2(way.x, way.z)), 0.5f) << "he walked straight towards the target";
    }
}

}  // namespace
