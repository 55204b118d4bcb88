#pragma once
// A returning player in the shipped game gone into the village (driver_test::StartOnRow starts one on a later
// stage).

#include <gtest/gtest.h>

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "root/driver/driver.h"
#include "root/driver/returning_player.h"
#include "root/driver_test_support.h"

namespace returning_player {

// A returning player whose village tutorial is done (its House built) and whose village has `built` too, back
// `awaySeconds` later and gone from the game to the village.
inline void IntoTheVillage(playtest::Driver& driver, BuildingType built, int awaySeconds) {
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    driver_test::RestartFromSave(
        driver,
        [built](GameEntity profile) {
            profile.EditMetaBuildingDataSet([built](auto& buildings) {
                buildings[BuildingType::House].Level = 1;
                buildings[built].Level = std::max(buildings[built].Level, 1);
            });
            profile.ReplaceMetaTutorialStep(1);
            profile.ReplaceMetaTutorialStatus(true);
        },
        awaySeconds);
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    driver.game()->contexts().state.appStateEntity().isMeta(true);  // what the game screen's village button does
    driver.Do("wait 90");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace returning_player
