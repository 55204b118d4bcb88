// A returning player's tutorial goes on from where the stages won before left it: the forest plays the launcher's
// lesson that follows the first level's flag, the beach the airport's that follows the forest's, and a flag taken
// where the airport opens has ended it. Left at the new install's step, the first level's pointer showed the flag on
// the forest and the beach, which no player who got there sees; left running past its end, the green ground arrow
// stayed at the hero's feet through every later level's fights.
#include <gtest/gtest.h>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/platform/preference_store.h"
#include "game/base/elytra/elytra_views.h"
#include "game/levels/tutorial/tutorial_steps.h"
#include "game/levels/tutorial/tutorial_systems.h"
#include "root/driver_test_support.h"

namespace {

struct RowTutorial {
    const char* name;
    int row;
    // The step the lesson shown on arriving has reached, and what its pointer shows; none past the tutorial's end.
    TutorialStepNames step;
    bool (GameEntity::*pointedAt)() const;
    bool ended;
};

class ReturningPlayerTutorial : public testing::TestWithParam<RowTutorial> {};

TEST_P(ReturningPlayerTutorial, GoesOnWithTheLessonAfterTheStagesWonAndPastItsEndItsArrowNeverShows) {
    const RowTutorial& expected = GetParam();
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = expected.row, .heroLevel = 5});
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    GameContext& game = driver.game()->contexts().game;
    const GameEntity profile = game.userDataEntity();
    ASSERT_FALSE(profile.null());
    ASSERT_TRUE(profile.hasTutorialCurrentStep());
    EXPECT_EQ(TutorialStepName(profile.tutorialCurrentStep().value), TutorialStepName(static_cast<int>(expected.step)));
    EXPECT_EQ(profile.hasTutorialEnded() && profile.tutorialEnded().value, expected.ended);
    // The step was reported as the player reached it, so arriving does not report it a second time.
    if (expected.step != TutorialStepNames::initialization) {
        EXPECT_EQ(driver.runtime()->world().service<engine::PreferenceStore>().GetInt(kTutorialStepPreference, -1),
                  static_cast<int>(expected.step));
    }
    const auto targets = Members(game, GameMatcher::TargetPoint);
    if (expected.pointedAt != nullptr) {
        ASSERT_EQ(targets.size(), 1u) << "the lesson's pointer shows one thing";
        EXPECT_TRUE((targets.front().*expected.pointedAt)()) << "the pointer shows what the lesson is about";
    } else {
        EXPECT_TRUE(targets.empty()) << "a pointer showed past the tutorial's end";
    }
    if (!expected.ended)
        return;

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

// Row 0 is the first level, whose lesson starts at its money; row 1 the forest, where the launcher's lesson follows
// the first level's flag; row 2 the beach's first stage, where the airport's lesson follows the forest's flag; row 3
// the beach's second stage; row 6 the desert's third.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ReturningPlayerTutorial,
    testing::Values(
        RowTutorial{"NothingWon", 0, TutorialStepNames::initialization, &GameEntity::isStarterMoney, false},
        RowTutorial{"TheFirstLevelWon", 1, TutorialStepNames::launcherAvaliable, &GameEntity::isLauncher, false},
        RowTutorial{"TheLaunchersLevelWon", 2, TutorialStepNames::elytraAvaliable, &GameEntity::isElytraAirport, false},
        RowTutorial{"OneStagePastTheAirportsLevel", 3, TutorialStepNames::tutorialEnded, nullptr, true},
        RowTutorial{"WellPastIt", 6, TutorialStepNames::tutorialEnded, nullptr, true}),
    [](const testing::TestParamInfo<RowTutorial>& row) { return row.param.name; });

}  // namespace
