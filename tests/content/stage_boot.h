#pragma once
// The shipped game started on a stage row from a save, as a returning player who has been to the village (from
// level 3 the first start leads there and holds play until then), played on past the menu.
#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "root/driver/driver.h"

namespace content_test {

inline void BootAtRow(playtest::Driver& driver, int row) {
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    GameEntity profile = driver.game()->contexts().game.userDataEntity();
    profile.ReplaceUserDataGameLevel(row);
    profile.ReplaceMetaTutorialStatus(true);
    profile.systemTriggerSaveData(true);
    driver.Do("wait 0.5s");
    driver.Do("restart 60");
    driver.Do("wait 4s");
    driver.Do("tap PlayButton");
    driver.Do("wait 2s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace content_test
