#pragma once
// A returning player in the shipped game gone into the village, started the one way (driver_test::StartOnRow).

#include <gtest/gtest.h>

#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "root/driver_test_support.h"

namespace returning_player {

// The second stage of the village's level: a player there has seen the village and built the House its lesson
// builds.
constexpr int kPastTheVillagesOpening = 5;

// A returning player past the village's opening whose village has `built` too (the House alone, or the Sight
// beside it), back `awaySeconds` later and gone from the game to the village.
inline void IntoTheVillage(playtest::Driver& driver, BuildingType built, int awaySeconds) {
    ASSERT_TRUE(built == BuildingType::House || built == BuildingType::Sight) << "no save builds the others";
    driver_test::StartOnRow(driver, {.row = kPastTheVillagesOpening,
                                     .village = playtest::VillageAtStart::AsOnTheRow,
                                     .villageSight = built == BuildingType::Sight,
                                     .awaySeconds = awaySeconds});
    if (testing::Test::HasFatalFailure())
        return;
    driver.game()->contexts().state.appStateEntity().isMeta(true);  // what the game screen's village button does
    driver.Do("wait 90");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace returning_player
