// The shop shades the play field behind its window while it is open, and the shade goes with the window, so the
// game is not left dimmed once the player is back in play.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

TEST(ShopBackdrop, ShowsWithTheShopAndGoesWithIt) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    driver.RunFrames(20);
    EXPECT_FALSE(playtest::tour::Shown(driver, "ShopBackdrop")) << "the field is shaded before the shop opens";
    ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    EXPECT_TRUE(playtest::tour::Shown(driver, "ShopBackdrop"));

    // The first visit lets the player out once a companion is taken: the animals' tiles are tried in turn.
    const auto tab = finger::Tappable(driver, "SkinAnimalVendor/Tabs/TabAnimals");
    ASSERT_TRUE(tab) << "no finger reaches the animals' tab";
    ASSERT_TRUE(driver.Do("tap " + *tab)) << driver.failureText();
    driver.RunFrames(30);
    engine::SceneObject* tiles = playtest::tour::Find(driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels");
    ASSERT_NE(tiles, nullptr);
    for (int i = 0; i < tiles->transform().childCount() && !playtest::tour::Tappable(driver, "SkinAnimalVendor/Exit");
         ++i) {
        if (const auto at = driver.ScreenCentre(tiles->transform().child(i).object()))
            driver.TapAt(*at);
        driver.RunFrames(30);
        if (const auto open = finger::Tappable(driver, "SkinAnimalVendor/OpenButton"))
            driver.Do("tap " + *open);
        driver.RunFrames(30);
    }
    const auto exit = finger::Tappable(driver, "SkinAnimalVendor/Exit");
    ASSERT_TRUE(exit) << "the shop's way out never showed";
    ASSERT_TRUE(driver.Do("tap " + *exit)) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 1.5s")) << driver.failureText();
    EXPECT_FALSE(playtest::tour::Shown(driver, "SkinAnimalVendor"));
    EXPECT_FALSE(playtest::tour::Shown(driver, "ShopBackdrop")) << "the play field stays shaded after the shop";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
