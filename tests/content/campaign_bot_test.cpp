// The campaign bot plays the shipped game from a new install through touches alone.
#include <gtest/gtest.h>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "root/driver_test_support.h"

namespace {

TEST(CampaignBot, WinsLevelZeroFromANewInstallWithoutAdverts) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    playtest::campaign::CampaignBot bot(driver, {.stages = 1});
    ASSERT_TRUE(bot.Play()) << bot.why();
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_EQ(bot.results().size(), 1u);
    const playtest::campaign::StageResult& won = bot.results()[0];
    EXPECT_EQ(won.row, 0);
    EXPECT_FALSE(won.bonus);
    EXPECT_LT(won.seconds, 180.0) << "the first stage is won in under three minutes";
    EXPECT_GE(won.heroLevel, 1);
}

// A hero at its level's cap spends gold at the trader beside the flag. With more gold than its offers cost, every
// offer shows "sold out" with gold still carried; the bot closes the panel, which keeps the flag down while open,
// and takes the flag (it stood at the sold-out panel for good before, as in looped play).
TEST(CampaignBot, ClosesTheTradersSoldOutPanelAndTakesTheFlag) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 15, .heroLevel = 10, .gold = 900});
    if (HasFatalFailure())
        return;

    playtest::campaign::CampaignBot bot(driver, {.stages = 1});
    ASSERT_TRUE(bot.Play()) << bot.why();
    EXPECT_EQ(bot.results()[0].row, 15);
    EXPECT_GT(driver.game()->contexts().game.userDataEntity().userDataGold().value, 0)
        << "the gold outlasted the offers, as it does in looped play";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
