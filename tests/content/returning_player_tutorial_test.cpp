// A returning player past the level where the airport opens has finished the tutorial, as the game itself ends it
// with the first flag taken there. Left running, the tutorial kept its green ground arrow at the hero's feet through
// every later level's fights, which no player who got that far ever sees.
#include <gtest/gtest.h>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "game/base/elytra/elytra_views.h"
#include "root/driver_test_support.h"

namespace {

TEST(ReturningPlayerTutorial, PastTheAirportsLevelItHasEndedAndItsArrowNeverShows) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    // The desert's first stage: levels 2 and 3 won before it.
    driver_test::StartOnRow(driver, {.row = 6, .heroLevel = 5});
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    GameContext& game = driver.game()->contexts().game;
    const GameEntity profile = game.userDataEntity();
    ASSERT_FALSE(profile.null());
    EXPECT_TRUE(profile.hasTutorialEnded() && profile.tutorialEnded().value);

    // The save's rule stands on the shipped airport opening where it says.
    const auto* airport = driver.game()->runtime().world().FindBehaviour<ElytraAirportView>(false);
    ASSERT_NE(airport, nullptr);
    EXPECT_EQ(airport->unlockLevelNumber, playtest::kAirportOpeningLevelNumber);

    playtest::campaign::CampaignBot bot(driver, {});
    int framesWithArrow = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        bot.PlayFrames(1);
        framesWithArrow += playtest::tour::Shown(driver, "GuidanceArrows/TutorialGroundArrow") ? 1 : 0;
    }
    EXPECT_EQ(framesWithArrow, 0) << "the tutorial's ground arrow showed in a level past its end";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
