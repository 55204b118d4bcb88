// The campaign bot plays the shipped game from a new install through touches alone.
#include <gtest/gtest.h>

#include "root/driver/application_session.h"
#include "root/driver/campaign/campaign_bot.h"
#include "root/driver/driver.h"

namespace {

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

TEST(CampaignBot, WinsLevelZeroFromANewInstallWithoutAdverts) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, BootGame);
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

}  // namespace
