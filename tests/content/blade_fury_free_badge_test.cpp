// Blade Fury from the bonus column is free while the hero's ability is charged, and its button says so as the free
// strikes' buttons do: the FREE badge in place of the advert mark. Once the charge is spent and the ability reloads,
// the offer asks for an advert again and the mark comes back.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

const std::string kFury = "PlayerBonusCanvas/BonusColumn/BladeFury/Body";

bool BadgeShown(playtest::Driver& driver, const std::string& badge) {
    const engine::SceneObject* object = playtest::tour::Find(driver, kFury + "/" + badge);
    return object != nullptr && object->activeInHierarchy();
}

// The last level's camp, where the column offers Blade Fury before the battle with the ability charged.
TEST(BladeFuryFreeBadge, TheChargedAbilitysOfferShowsFreeAndTheSpentOnesTheAdvertMark) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 27, .heroLevel = 10, .silver = 400});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(finger::TappableWithin(driver, kFury + "/Face", 60)) << "the column never offered Blade Fury";
    const auto ability = finger::Tappable(driver, "AbilityButton/Face");
    ASSERT_TRUE(ability) << "the ability is not charged";
    EXPECT_TRUE(BadgeShown(driver, "FreeBadge")) << "the free offer shows no FREE badge";
    EXPECT_FALSE(BadgeShown(driver, "AdBadge")) << "the free offer still shows the advert mark";

    // The player fires the ability itself: the charge is spent, and the offer that stays asks for an advert.
    ASSERT_TRUE(driver.Do("tap " + *ability)) << driver.failureText();
    driver.RunFrames(30);
    EXPECT_FALSE(BadgeShown(driver, "FreeBadge")) << "the spent ability's offer still says FREE";
    EXPECT_TRUE(BadgeShown(driver, "AdBadge")) << "the spent ability's offer shows no advert mark";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
