// The shop's animal tiles. The preview shows the entry last tapped, locked or not; that tile wears a white frame, so
// the preview is never read as the look of the entry in use, which keeps its gold frame alone. A tile bought with
// adverts shows how many are left to watch.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

bool Framed(const engine::SceneObject& tile, const char* frame) {
    const engine::SceneTransform* piece = tile.transform().Find(frame);
    const auto* image = piece != nullptr ? piece->object().GetBehaviour<engine::UiImage>() : nullptr;
    return image != nullptr && image->enabled();
}

// The shop opened at the camp by a player back with that save, on its animals' tab.
void OpenTheAnimalsTab(playtest::Driver& driver, const playtest::ReturningPlayer& save) {
    driver_test::StartOnRow(driver, save);
    ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    const auto tab = finger::Tappable(driver, "SkinAnimalVendor/Tabs/TabAnimals");
    ASSERT_TRUE(tab) << "no finger reaches the animals' tab";
    ASSERT_TRUE(driver.Do("tap " + *tab)) << driver.failureText();
    driver.RunFrames(30);
}

// The count on a tile's advert badge as it shows, or "" when it is hidden.
std::string ShownCount(playtest::Driver& driver, const std::string& tile) {
    const engine::SceneObject* count = playtest::tour::Find(driver, tile + "/Badge/Count");
    if (count == nullptr || !count->activeInHierarchy())
        return "";
    const auto* text = count->GetBehaviour<engine::UiText>();
    return text != nullptr && text->enabled() ? text->text : "";
}

TEST(ShopShownOffer, TheTileOnShowIsFramedApartFromTheOneInUse) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    OpenTheAnimalsTab(driver, {.row = 4, .heroLevel = 5});
    if (HasFatalFailure())
        return;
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

// A player back with one of the lion's two adverts watched sees a count of one on its tile, where the count vanished
// after the first advert and left the advert's icon alone, as on a tile that never needed more than one.
TEST(ShopShownOffer, ATileShowsTheAdvertsLeftAfterTheFirst) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    OpenTheAnimalsTab(driver, {.row = 4, .heroLevel = 5, .animalAdverts = {{"Lion", 1}}});
    if (HasFatalFailure())
        return;
    struct Case {
        const char* tile;
        const char* count;
    };
    // Two adverts each: the rabbit's untouched, the lion's with one watched.
    for (const Case c : {Case{"AnimalPanels/OfferRabbit", "2"}, Case{"AnimalPanels/OfferLion", "1"}}) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(ShownCount(driver, c.tile), c.count);
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
