// The hero in the real game scene, driven as a player would: the stick walks it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"
#include "root/driver/application_session.h"
#include "root/driver/driver.h"
#include "root/driver/script.h"

namespace {

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

TEST(HeroScenarioTest, SteeringTheStickWalksTheHeroInTheGameScene) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "hero_walk.playtest");
    std::stringstream text;
    text << file.rdbuf();
    const playtest::Script script = playtest::ParseScript(text.str());
    ASSERT_TRUE(script.errors.empty());
    driver.RunScript(script);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    const auto end = driver.game()->heroPosition();
    ASSERT_TRUE(end.has_value());
    EXPECT_NEAR(end->x, -3.0f, 0.8f);
    EXPECT_NEAR(end->z, -14.0f, 0.8f);
}

}  // namespace
