// The restart button is a way out of play that every player has: it stands in the settings window beside the
// main-menu button, and a tap there closes the window, loads the level afresh and opens the main menu.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/views/ui_screen.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "finger.h"
#include "game/levels/camera/game_camera_view.h"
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

// The restart, and a death, put the hero back at the level's start, far behind where he stood: the camera comes back
// to him facing up the island as it always does, never turned round through the far side, where the camp would show
// from behind and its labels read mirrored. Every frame drawn from then on faces the way the first one of play did.
TEST(RestartButton, TheCameraComesBackToTheStartFacingUpTheIsland) {
    for (const bool byDeath : {false, true}) {
        SCOPED_TRACE(byDeath ? "the hero died" : "the level was restarted");
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s"})
            ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
        engine::World& world = driver.runtime()->world();
        const auto facing = [&] {
            const engine::Camera* camera = GameCameraView::Camera(world);
            return camera != nullptr ? camera->transform().rotation() * engine::Vec3(0, 0, 1) : engine::Vec3(0);
        };
        const engine::Vec3 usual = facing();
        ASSERT_GT(usual.z, 0.5f) << "the camera looks up the island in play";
        const std::optional<engine::Vec3> start = driver.game()->heroPosition();
        ASSERT_TRUE(start);
        ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 1", start->x, start->z + 40))) << driver.failureText();
        driver.LiftFinger();
        // Far enough that the camera left behind him stands well past the start it must come back to.
        ASSERT_GT(glm::length(*driver.game()->heroPosition() - *start), 30.0f) << "the hero did not walk up the island";
        if (byDeath) {
            for (GameEntity hero : Members(driver.game()->contexts().game, GameMatcher::Player))
                hero.ReplaceHealth(0);
        } else {
            ASSERT_TRUE(driver.Do("tap SettingsButton")) << driver.failureText();
            driver.Do("wait 30");
            ASSERT_TRUE(finger::TapWhenShown(driver, "SettingsScreen/Window/Restart", 2))
                << "no finger reaches restart";
        }
        for (int frame = 0; frame < 8 * 60; ++frame) {
            if (driver.runtime()->frameShown()) {
                EXPECT_GT(glm::dot(facing(), usual), 0.95f) << "frame " << frame << " after the hero was sent back";
            }
            if (HasFailure())
                break;
            driver.RunFrames(1);
        }
        const std::optional<engine::Vec3> back = driver.game()->heroPosition();
        ASSERT_TRUE(back);
        EXPECT_LT(glm::length(*back - *start), 2.0f) << "the hero is not back at the start";
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

}  // namespace
