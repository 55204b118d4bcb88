// A window's way out is within a finger's reach on every screen shape the game runs on: a phone held either way
// and a desktop window of any shape. The settings window stops the game, so a close button laid out off the screen
// leaves the player nowhere to go but back to the menu.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/app/runtime.h"
#include "engine/time/frame_clock.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

TEST(WindowsWithinReach, TheSettingsCloseIsOnTheScreenAndLetsThePlayerBackIntoTheGame) {
    for (const Shape shape : {Shape{960, 540}, Shape{540, 1200}, Shape{540, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        playtest::RunSettings settings;
        settings.width = shape.width;
        settings.height = shape.height;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "tap SettingsButton", "wait 30"})
            ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
        ASSERT_EQ(driver.runtime()->clock().timeScale(), 0.0f) << "the settings stop the game";
        const auto close = finger::Tappable(driver, "SettingsScreen/Window/Close");
        ASSERT_TRUE(close) << "no finger reaches the settings' close button";
        ASSERT_TRUE(driver.Do("tap " + *close)) << driver.failureText();
        driver.Do("wait 30");
        EXPECT_GT(driver.runtime()->clock().timeScale(), 0.0f) << "the game stayed stopped";
    }
}

}  // namespace
