// The reveals that start a level in the shipped game: the first start of level 1 shows the launcher and of level 2
// the airport, on the very frame the Play tap starts play. A finger held on the stick all along moves nobody while
// the camera is away, nor in the second the camera takes to come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/tools/game_tools_geometry.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "root/driver_test_support.h"

namespace {

bool StickOn(GameContext& game) {
    for (GameEntity stick : Members(game, GameMatcher::Joystick))
        if (stick.hasJoystickActive() && stick.joystickActive().value)
            return true;
    return false;
}

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::sqrt(GameTools::GetFlatSqrDistance(a, b));
}

TEST(StrikeRevealsScenario, TheRevealAtTheStartOfPlayKeepsAHeldStickStillUntilTheCameraIsBack) {
    struct Case {
        const char* what;
        int row;
        engine::ecs::Matcher building;
    };
    for (const Case& c : {Case{"the launcher on level 1", 1, GameMatcher::Launcher},
                          Case{"the airport on level 2", 2, GameMatcher::ElytraAirport}}) {
        SCOPED_TRACE(c.what);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 2s");
        // The returning player's tutorial waits for the launcher, or after level 1's flag for the airport; the camp's
        // first buildings bought bring them out.
        driver_test::RestartOnRowAtTheMenu(driver, {.row = c.row}, true);
        if (HasFatalFailure())
            return;
        GameContext* game = &driver.game()->contexts().game;

        // Play, and at once a finger on the stick, held towards the flag's side for as long as the test runs.
        driver.Do("tap PlayButton");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        const engine::Vec3 start = *driver.game()->heroPosition();
        const engine::Vec3 ahead = start + engine::Vec3(0.0f, 0.0f, 20.0f);

        int revealFrames = 0;
        int stickOnInReveal = 0;
        int cameraBackAt = -1;
        int stickBackAt = -1;
        float movedBeforeStickBack = 0.0f;
        for (int frame = 0; frame < 6 * 60 && stickBackAt < 0; ++frame) {
            driver.HoldStickTowards(ahead);
            if (MemberCount(*game, GameMatcher::ShowNewUnlockedPlaceTimer) > 0) {
                ++revealFrames;
                stickOnInReveal += StickOn(*game) ? 1 : 0;
            } else if (cameraBackAt < 0) {
                cameraBackAt = frame;
            }
            if (cameraBackAt >= 0 && StickOn(*game))
                stickBackAt = frame;
            else
                movedBeforeStickBack =
                    std::max(movedBeforeStickBack, FlatDistance(*driver.game()->heroPosition(), start));
        }
        EXPECT_GT(revealFrames, 60) << "the reveal ran";
        EXPECT_EQ(MemberCount(*game, GameMatcher::AllOf({c.building, GameMatcher::TargetPoint})), 1)
            << "the lesson points at the building shown";
        EXPECT_EQ(stickOnInReveal, 0) << "frames of the reveal in which the stick steered the hero";
        EXPECT_LT(movedBeforeStickBack, 0.05f) << "metres the hero walked before the stick was given back";
        ASSERT_GE(cameraBackAt, 0) << "the reveal ended";
        ASSERT_GE(stickBackAt, 0) << "the stick came back";
        EXPECT_NEAR(stickBackAt - cameraBackAt, 60, 3) << "frames from the camera's return to the stick's";
        for (int frame = 0; frame < 30; ++frame)
            driver.HoldStickTowards(ahead);
        driver.LiftFinger();
        EXPECT_GT(FlatDistance(*driver.game()->heroPosition(), start), 0.5f) << "then the held stick walks the hero";
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

}  // namespace
