// The vendor's buff list in the shipped game: the tab at the corner of the trader's panel folds the list away and
// brings it back, with its arrow pointing the way the list will go. The sheet gives up the list's band while it is
// folded, its cards staying where they were.
#include <gtest/gtest.h>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/ui/ui_rect.h"
#include "root/driver_test_support.h"

namespace {

// An object of the trader's panel by its path below the sheet ("Fold/Up").
bool Shown(playtest::Driver& driver, const std::string& path) {
    return playtest::tour::Shown(driver, "VendorUI/Sheet/" + path);
}

// Where a piece of the panel lies on the canvas ("" for the sheet itself), after a frame's layout.
engine::Rect Bounds(playtest::Driver& driver, const std::string& path) {
    engine::SceneObject* object = playtest::tour::Find(driver, "VendorUI/Sheet" + (path.empty() ? "" : "/" + path));
    const auto* rect = object != nullptr ? object->GetBehaviour<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->CanvasBounds() : engine::Rect{};
}

float Top(const engine::Rect& r) {
    return r.y + r.height;
}

// The forest's one stage: once it is cleared the trader comes, and the bot walks onto his rug, which opens the
// panel.
TEST(VendorBuffList, TheTabFoldsTheListAwayAndBack) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3, .gold = 60});
    playtest::campaign::CampaignBot bot(driver, {});
    ASSERT_TRUE(driver_test::PlayUntilTraderPanel(driver, bot))
        << "the bot never opened the trader's panel: " << bot.why();
    ASSERT_TRUE(Shown(driver, "BuffList"));
    EXPECT_TRUE(Shown(driver, "Fold/Up"));
    const engine::Rect open = Bounds(driver, ""), cards = Bounds(driver, "Panel"), list = Bounds(driver, "BuffList");
    ASSERT_GT(open.height, 0.0f);

    driver.Do("tap Fold");
    driver.RunFrames(5);
    EXPECT_FALSE(Shown(driver, "BuffList"));
    EXPECT_TRUE(Shown(driver, "Fold/Down"));
    EXPECT_FALSE(Shown(driver, "Fold/Up"));
    const engine::Rect folded = Bounds(driver, "");
    EXPECT_LT(Top(folded), Top(open) - list.height) << "an empty band stays where the list was";
    EXPECT_GT(Top(folded), Top(Bounds(driver, "Panel"))) << "the sheet's top cuts into the cards";
    EXPECT_EQ(folded.y, open.y) << "the sheet's foot moved";
    EXPECT_EQ(Bounds(driver, "Panel").y, cards.y) << "the cards moved under the thumb";

    driver.Do("tap Fold");
    driver.RunFrames(5);
    EXPECT_TRUE(Shown(driver, "BuffList"));
    EXPECT_TRUE(Shown(driver, "Fold/Up"));
    EXPECT_EQ(Top(Bounds(driver, "")), Top(open)) << "unfolded, the sheet is back to its height";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
