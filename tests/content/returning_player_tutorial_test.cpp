// A returning player past the level where the airport opens has finished the tutorial, as the game itself ends it
// with the first flag taken there; one on that level's first stage has not. Left running past it, the tutorial kept
// its green ground arrow at the hero's feet through every later level's fights, which no player who got that far
// ever sees.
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

struct RowTutorial {
    const char* name;
    int row;
    bool ended;
};

class ReturningPlayerTutorial : public testing::TestWithParam<RowTutorial> {};

TEST_P(ReturningPlayerTutorial, HasEndedOnlyPastTheAirportsLevelAndItsArrowThenNeverShows) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = GetParam().row, .heroLevel = 5});
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    GameContext& game = driver.game()->contexts().game;
    const GameEntity profile = game.userDataEntity();
    ASSERT_FALSE(profile.null());
    EXPECT_EQ(profile.hasTutorialEnded() && profile.tutorialEnded().value, GetParam().ended);

    // The save's rule stands on the shipped airport opening where it says.
    const auto* airport = driver.game()->runtime().world().FindBehaviour<ElytraAirportView>(false);
    ASSERT_NE(airport, nullptr);
    EXPECT_EQ(airport->unlockLevelNumber, playtest::kAirportOpeningLevelNumber);
    if (!GetParam().ended)
        return;

    playtest::campaign::CampaignBot bot(driver, {});
    int framesWithArrow = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        bot.PlayFrames(1);
        framesWithArrow += playtest::tour::Shown(driver, "GuidanceArrows/TutorialGroundArrow") ? 1 : 0;
    }
    EXPECT_EQ(framesWithArrow, 0) << "the tutorial's ground arrow showed in a level past its end";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// Row 2 is the beach's first stage, on the level where the airport opens; row 3 the beach's second; row 6 the
// desert's third.
INSTANTIATE_TEST_SUITE_P(Shipped, ReturningPlayerTutorial,
                         testing::Values(RowTutorial{"OnTheAirportsLevel", 2, false},
                                         RowTutorial{"OneStagePastIt", 3, true}, RowTutorial{"WellPastIt", 6, true}),
                         [](const testing::TestParamInfo<RowTutorial>& row) { return row.param.name; });

}  // namespace
