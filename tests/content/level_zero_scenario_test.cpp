// Level 0 of the campaign in the shipped game, played from a new install through the screen and the stick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ecs/contexts.h"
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

}  // namespace
