// The hero in the real game scene, driven as a player would: the stick walks it.

#include <gtest/gtest.h>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"
#include "root/driver_test_support.h"

namespace {

TEST(HeroScenarioTest, SteeringTheStickWalksTheHeroInTheGameScene) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "hero_walk.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    const auto end = driver.game()->heroPosition();
    ASSERT_TRUE(end.has_value());
    EXPECT_NEAR(end->x, -3.0f, 0.8f);
    EXPECT_NEAR(end->z, -14.0f, 0.8f);
}

}  // namespace
