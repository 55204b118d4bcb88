// The shop's preview shows the entry last tapped, locked or not; that tile wears a white frame, so the preview is
// never read as the look of the entry in use, which keeps its gold frame alone.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

bool Framed(const engine::SceneObject& tile, const char* frame) {
    const engine::SceneTransform* piece = tile.transform().Find(frame);
    const auto* image = piece != nullptr ? piece->object().GetBehaviour<engine::UiImage>() : nullptr;
    return image != nullptr && image->enabled();
}

TEST(ShopShownOffer, TheTileOnShowIsFramedApartFromTheOneInUse) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    const auto tab = finger::Tappable(driver, "SkinAnimalVendor/Tabs/TabAnimals");
    ASSERT_TRUE(tab) << "no finger reaches the animals' tab";
    ASSERT_TRUE(driver.Do("tap " + *tab)) << driver.failureText();
    driver.RunFrames(30);
    const engine::SceneObject* tiles = playtest::tour::Find(driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels");
    ASSERT_TRUE(tiles != nullptr && tiles->transform().childCount() >= 3);
    const engine::SceneObject& inUse = tiles->transform().child(0).object();
    const engine::SceneObject& locked = tiles->transform().child(tiles->transform().childCount() - 1).object();
    ASSERT_TRUE(Framed(inUse, "Chosen")) << "a new player's companion is none";
    EXPECT_FALSE(Framed(inUse, "Shown")) << "the entry in use wears its gold frame alone";

    for (const engine::SceneObject* tapped : {&locked, &inUse}) {
        const auto at = driver.ScreenCentre(*tapped);
        ASSERT_TRUE(at) << tapped->name() << " is off the screen";
        driver.TapAt(*at);
        driver.RunFrames(30);
        EXPECT_EQ(Framed(locked, "Shown"), tapped == &locked) << "after tapping " << tapped->name();
        EXPECT_FALSE(Framed(inUse, "Shown")) << "after tapping " << tapped->name();
    }
}

}  // namespace
