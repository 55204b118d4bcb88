// The winner flag in the shipped game: when it opens on a stage past the first level, and where a won stage leads.
#include <gtest/gtest.h>

#include "core/common/current_game.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "game/units/model/hit_request.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

namespace {

bool FlagOpen(GameContext& game) {
    GameEntity flag = FirstMember(game, GameMatcher::WinnerFlag);
    return !flag.null() && flag.hasAvailableWinnerFlag() && flag.availableWinnerFlag().value;
}

// Every living enemy of the stage takes a blow it cannot survive.
void StrikeDownEveryEnemy(GameContext& game) {
    for (GameEntity enemy : Members(game, units::LivingEnemies().AllOf({GameMatcher::HashCode})))
        RaiseHit(game, 1'000'000, enemy.hashCode().value);
}

// On the forest's stage (level 1) every enemy falls while its villager is still caged: the flag stays shut until
// the hero has found the way round to the cage's save area and let the villager out.
TEST(WinnerFlagScenario, PastTheFirstLevelTheFlagWaitsForTheCagedVillager) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    GameContext& game = driver.game()->contexts().game;
    ASSERT_EQ(GameLevelNumber(game), 1);
    GameEntity villager = FirstMember(game, GameMatcher::Villager);
    ASSERT_FALSE(villager.null());

    StrikeDownEveryEnemy(game);
    driver.Do("wait 6s");  // the last enemy's fall shows the hero's zone, which holds the stick meanwhile
    ASSERT_EQ(game.currentGameEntity().aliveEnemiesCount().value, 0);
    ASSERT_FALSE(villager.isFreeVillager());
    EXPECT_FALSE(FlagOpen(game)) << "the flag opened with a villager still in its cage";

    // The campaign's bot walks the hero round to the cage, as a player finds the way.
    playtest::campaign::CampaignBot bot(driver, {.stages = 1});
    bool openedEarly = false;
    for (int tick = 0; tick < 1800 && !villager.isFreeVillager(); ++tick) {
        openedEarly = openedEarly || FlagOpen(game);
        bot.PlayFrames(10);
    }
    EXPECT_FALSE(openedEarly) << "the flag opened while the hero went to the cage";
    driver.RunFrames(2);
    ASSERT_TRUE(villager.isFreeVillager());
    EXPECT_TRUE(FlagOpen(game));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The flag of the volcano's third stage (row 26 of 28) leads on to its last stage, row 27, and the road there
// loads that stage; only the table's last row hands the player a drawn stage.
TEST(WinnerFlagScenario, AWonStageBeforeTheTablesLastLeadsToTheNextRow) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 26, .heroLevel = 10});
    GameContext& game = driver.game()->contexts().game;
    ASSERT_EQ(game.userDataEntity().userDataGameLevel().value, 26);
    // What the flag's view does when its capture animation ends.
    game.CreateEntity().requestCapturedWinnerFlag(true);
    driver.Do("wait 1");
    EXPECT_EQ(game.userDataEntity().userDataGameLevel().value, 27);
    driver.Do("wait 12s");
    EXPECT_NE(driver.game()->runtime().world().FindObject("lvl_volcano_3"), nullptr) << "the next stage was not loaded";
    EXPECT_EQ(game.userDataEntity().userDataGameLevel().value, 27);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
