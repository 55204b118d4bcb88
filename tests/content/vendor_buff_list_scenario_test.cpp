// The vendor's buff list in the shipped game: the tab at the corner of the trader's panel folds the list away and
// brings it back, with its arrow pointing the way the list will go.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "root/driver/campaign/campaign_bot.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

// An object of the trader's panel by its path below the sheet ("Fold/Up").
bool Shown(playtest::Driver& driver, const std::string& path) {
    const engine::SceneObject* panel = driver.game()->runtime().world().FindObject("VendorUI");
    const engine::SceneTransform* found = panel ? panel->transform().Find("Sheet/" + path) : nullptr;
    return found != nullptr && found->object().activeInHierarchy();
}

// The forest's one stage: once it is cleared the trader comes, and the bot walks onto his rug, which opens the
// panel.
TEST(VendorBuffList, TheTabFoldsTheListAwayAndBack) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    driver_test::RestartFromSave(driver, [](GameEntity profile) {
        profile.ReplaceUserDataGameLevel(1);
        profile.ReplaceUserDataGameLevelNumber(1);
        profile.ReplaceUserDataPlayerLevel(3);
        profile.ReplaceUserDataGold(60);
        profile.ReplaceMetaTutorialStatus(true);
    });
    driver.Do("tap PlayButton");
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
