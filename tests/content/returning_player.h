#pragma once
// A returning player in the shipped game: started from a save on a later stage, or gone into the village.

#include <gtest/gtest.h>

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "root/driver/driver.h"
#include "root/driver/returning_player.h"
#include "root/driver_test_support.h"

namespace returning_player {

// A returning player on the stage of `row` with a hero of `heroLevel` (unless 0) holding `gold`, past the menu.
// With `strikesBought` the camp's first buildings are saved as bought.
inline void StartOnRow(playtest::Driver& driver, int row, int heroLevel, int gold = 0, bool strikesBought = false) {
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    if (strikesBought) {
        // The camp brings out its launcher and airport once its first buildings are bought.
        const auto firsts = engine::ecs::Members(driver.game()->contexts().game, GameMatcher::FirstBuild);
        ASSERT_FALSE(firsts.empty()) << "the camp's first buildings";
        for (GameEntity building : firsts) {
            building.ReplaceBuildPurchased(true);
            building.systemTriggerSaveData(true);
        }
    }
    ASSERT_TRUE(playtest::RestartAsReturningPlayer(driver, {.row = row, .heroLevel = heroLevel, .gold = gold}))
        << driver.failureText();
    driver.Do("wait 4s");
    driver.Do("tap PlayButton");
    driver.Do("wait 2s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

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
