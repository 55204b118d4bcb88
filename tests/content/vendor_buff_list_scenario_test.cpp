// The vendor's buff list in the shipped game: the tab at the corner of the trader's panel folds the list away and
// brings it back, with its arrow pointing the way the list will go.
#include <gtest/gtest.h>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "root/driver_test_support.h"

namespace {

// An object of the trader's panel by its path below the sheet ("Fold/Up").
bool Shown(playtest::Driver& driver, const std::string& path) {
    return playtest::tour::Shown(driver, "VendorUI/Sheet/" + path);
}

// The forest's one stage: once it is cleared the trader comes, and the bot walks onto his rug, which opens the
// panel.
TEST(VendorBuffList, TheTabFoldsTheListAwayAndBack) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3, .gold = 60});
    playtest::campaign::CampaignBot bot(driver, {});
    for (int i = 0; i < 400 * 6 && !Shown(driver, "Panel"); ++i)
        bot.PlayFrames(10);
    ASSERT_TRUE(Shown(driver, "Panel")) << "the bot never opened the trader's panel: " << bot.why();
    driver.RunFrames(70);
    ASSERT_TRUE(Shown(driver, "BuffList"));
    EXPECT_TRUE(Shown(driver, "Fold/Up"));

    driver.Do("tap Fold");
    driver.RunFrames(5);
    EXPECT_FALSE(Shown(driver, "BuffList"));
    EXPECT_TRUE(Shown(driver, "Fold/Down"));
    EXPECT_FALSE(Shown(driver, "Fold/Up"));

    driver.Do("tap Fold");
    driver.RunFrames(5);
    EXPECT_TRUE(Shown(driver, "BuffList"));
    EXPECT_TRUE(Shown(driver, "Fold/Up"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
