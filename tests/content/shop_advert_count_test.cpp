// A shop tile bought with adverts shows how many are left to watch: a player back with one of the lion's two adverts
// watched sees a count of one on its tile, where the count vanished after the first advert and left the advert's
// icon alone, as on a tile that never needed more than one.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

// The count on a tile's advert badge as it shows, or "" when it is hidden.
std::string ShownCount(playtest::Driver& driver, const std::string& tile) {
    const engine::SceneObject* count = playtest::tour::Find(driver, tile + "/Badge/Count");
    if (count == nullptr || !count->activeInHierarchy())
        return "";
    const auto* text = count->GetBehaviour<engine::UiText>();
    return text != nullptr && text->enabled() ? text->text : "";
}

TEST(ShopAdvertCount, ATileShowsTheAdvertsLeftAfterTheFirst) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5, .animalAdverts = {{"Lion", 1}}});
    ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    const auto tab = finger::Tappable(driver, "SkinAnimalVendor/Tabs/TabAnimals");
    ASSERT_TRUE(tab) << "no finger reaches the animals' tab";
    ASSERT_TRUE(driver.Do("tap " + *tab)) << driver.failureText();
    driver.RunFrames(30);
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
