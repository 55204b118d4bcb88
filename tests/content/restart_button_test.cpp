// The restart button is a way out of play that every player has: it stands in the settings window beside the
// main-menu button, and a tap there closes the window, loads the level afresh and opens the main menu.
#include <gtest/gtest.h>

#include "core/views/ui_screen.h"
#include "engine/app/runtime.h"
#include "engine/time/frame_clock.h"
#include "finger.h"
#include "root/driver_test_support.h"
#include "ui/screens/state_screens.h"

namespace {

TEST(RestartButton, TheSettingsWindowRestartsTheLevelIntoTheMainMenu) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "tap SettingsButton", "wait 30"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    ASSERT_TRUE(game.currentGameEntity().isGameStarted()) << "play had not started";
    const auto restart = finger::Tappable(driver, "SettingsScreen/Window/Restart");
    ASSERT_TRUE(restart) << "no finger reaches the restart button";
    ASSERT_TRUE(driver.Do("tap " + *restart)) << driver.failureText();
    driver.Do("wait 60");
    engine::World& world = driver.runtime()->world();
    EXPECT_NE(dynamic_cast<UIMainMenuScreen*>(UIScreen::currentOpenScreen(world)), nullptr)
        << "the restart leads to the main menu";
    EXPECT_FALSE(finger::Tappable(driver, "SettingsScreen/Window/Close")) << "the settings window stayed open";
    EXPECT_GT(driver.runtime()->clock().timeScale(), 0.0f) << "the game stayed stopped";
    EXPECT_TRUE(finger::TapWhenShown(driver, "PlayButton", 5)) << "the level does not start again";
    driver.Do("wait 30");
    EXPECT_TRUE(game.currentGameEntity().isGameStarted());
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
