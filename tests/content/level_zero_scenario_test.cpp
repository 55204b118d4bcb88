// Level 0 of the campaign in the shipped game, played from a new install through the screen and the stick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ecs/contexts.h"
#include "engine/scene/world.h"
#include "root/driver/application_session.h"
#include "root/driver/driver.h"
#include "root/driver/script.h"

namespace {

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

// Plays a script kept beside this file; false when it does not parse.
bool Play(playtest::Driver& driver, const char* name) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / name);
    std::stringstream text;
    text << file.rdbuf();
    const playtest::Script script = playtest::ParseScript(text.str());
    if (!script.errors.empty() || script.lines.empty())
        return false;
    driver.RunScript(script);
    return true;
}

TEST(LevelZeroScenario, TheStarterStackPaysForTheFirstBotHouse) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "first_building.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

int Count(GameContext& game, const engine::ecs::Matcher& matcher) {
    std::vector<GameEntity> found;
    game.GetEntities(game.GetGroup(matcher), found);
    return static_cast<int>(found.size());
}

// The pad offers the battle only while a bot lives, so the test raises the start that the pad's tap raises. The
// hero then fights the first squad along its line: the spiders bite back, and each leaves a gold coin as it falls.
TEST(LevelZeroScenario, TheFirstSquadFightsTheHeroAndDropsGold) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "battle_start.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    const engine::ecs::Matcher gold = GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold});
    const int goldBefore = Count(game, gold);
    game.CreateEntity().isBattleStart(true);
    ASSERT_TRUE(Play(driver, "battle_spiders.playtest"));
    EXPECT_EQ(Count(game, gold) - goldBefore, 4) << "one gold coin for each spider";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The whole stage: both squads fall to the hero, and once the trader has been paid (the trade's own record of the
// first purchase, set here) the flag is captured and the campaign moves on to its next stage.
TEST(LevelZeroScenario, TheClearedMeadowsFlagCompletesTheStage) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "battle_start.playtest"));
    GameContext& game = driver.game()->contexts().game;
    game.CreateEntity().isBattleStart(true);
    ASSERT_TRUE(Play(driver, "battle_spiders.playtest"));
    ASSERT_TRUE(Play(driver, "battle_band.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    game.userDataEntity().ReplacePurchasedFirstBuffFromVendor(true);
    ASSERT_TRUE(Play(driver, "capture_flag.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
