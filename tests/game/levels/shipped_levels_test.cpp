// The shipped game loads the first stage of the level pack at start-up, and a restart brings the same stage back.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "root/driver_test_support.h"

namespace {

// Boots the shipped game through the scripted driver and checks the loaded stage from two sides:
// the user data through driver expectations, then the scene and its entities directly. The restart
// comes last, and the repeated stage number check after it shows that the same stage came back.
TEST(ShippedLevels, TheFirstStageLoadsWithItsFlagGroundAndCameras) {
    playtest::Driver driver({}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 60");
    driver.Do("expect Game UserData UserDataGameLevelCount.value == 1");
    driver.Do("expect Game UserData UserDataGameLevelNumber.value == 0");
    driver.Do("expect Game UserData UserDataMaxPlayerLevelOnGameLevel.value == 2");
    // The Do calls are not checked one by one; ok() answers for all of them so far and
    // failureText() says what went wrong.
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    engine::World& world = driver.runtime()->world();
    EXPECT_NE(world.FindObject("lvl_meadow_0"), nullptr);
    GameContext& game = driver.game()->contexts().game;
    const auto flags = Members(game, GameMatcher::WinnerFlag);
    EXPECT_EQ(flags.size(), 1u);
    const auto cameras = Members(game, GameMatcher::VirtualCamera);
    EXPECT_EQ(cameras.size(), 15u);
    driver.Do("restart 10");
    driver.Do("wait 60");
    driver.Do("expect Game UserData UserDataGameLevelNumber.value == 0");
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
