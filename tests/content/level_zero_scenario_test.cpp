// Level 0 of the campaign in the shipped game, played from a new install through the screen and the stick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"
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

// The bots take the open wait points as soon as the house is bought, before any battle.
TEST(LevelZeroScenario, TheStarterStackPaysForTheFirstBotHouseAndItsBotsTakeTheWaitPoints) {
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

// The pad's tap starts the battle: the bots leave the camp over the walkable floor, reach the first squad, and each
// enemy of the meadow's twenty leaves a gold coin as it falls.
TEST(LevelZeroScenario, ThePadSendsTheBotsAgainstTheFirstSquad) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "first_building.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    const engine::ecs::Matcher gold = GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold});
    const int goldBefore = Count(game, gold);
    ASSERT_TRUE(Play(driver, "attack_pad.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    const int fallen = 20 - game.currentGameEntity().aliveEnemiesCount().value;
    EXPECT_EQ(Count(game, gold) - goldBefore, fallen) << "one gold coin for each fallen enemy";
    std::vector<GameEntity> bots;
    game.GetEntities(game.GetGroup(GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform})),
                     bots);
    ASSERT_FALSE(bots.empty());
    for (GameEntity bot : bots)
        EXPECT_GT(bot.transform().value->position().z, 0.0f) << "every living bot is out beyond the border";
}

// The whole level by touch: the battle, the hero's second level, the trader's first speed, the flag, the victory
// screen and the load of level 1. The script checks each step as it goes.
TEST(LevelZeroScenario, ANewPlayerWinsTheMeadowByTouchAlone) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "level0_win.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
