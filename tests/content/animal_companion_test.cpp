// The companion chosen in the shop leaves its hidden home in the running game and keeps up with the hero as the hero
// walks the stage, in the session where it was chosen and again after the game is started anew.
#include <gtest/gtest.h>

#include <cmath>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "root/driver_test_support.h"

namespace {

engine::Vec3 WorldPosition(GameEntity e) {
    return e.transform().value->position();
}

float FlatDistance(GameEntity a, GameEntity b) {
    const engine::Vec3 p = WorldPosition(a), q = WorldPosition(b);
    return std::hypot(p.x - q.x, p.z - q.z);
}

GameEntity AnimalNamed(GameContext& game, const std::string& name) {
    for (GameEntity animal : Members(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalName})))
        if (animal.animalName().value == name)
            return animal;
    return {};
}

// Walks the hero to two places and checks that the animal came along each time.
void ExpectTheAnimalKeepsUp(playtest::Driver& driver, const std::string& name) {
    GameContext& game = driver.game()->contexts().game;
    GameEntity animal = AnimalNamed(game, name);
    ASSERT_FALSE(animal.null());
    const auto heroes = Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView}));
    ASSERT_EQ(heroes.size(), 1u);
    for (const char* walk : {"steer 6 0 -8 1", "steer 4 0 -14 1"}) {
        SCOPED_TRACE(walk);
        driver.Do(walk);
        driver.Do("wait 3s");
        EXPECT_TRUE(animal.setActive().value);
        // The home marker lies 17 or more away from both places; the follow distance is 10.
        EXPECT_LT(FlatDistance(animal, heroes.front()), 11.0f) << "the animal keeps up with the hero";
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

TEST(AnimalCompanion, TheChosenAnimalFollowsTheHeroNowAndAfterARestart) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartWithTheTiger(driver, {.row = 1});
    if (HasFatalFailure())
        return;
    ExpectTheAnimalKeepsUp(driver, "Tiger5");

    driver_test::RestartOnRow(driver, {.row = 1});
    ASSERT_EQ(Members(driver.game()->contexts().ui, UiMatcher::AnimalIndexChosen).front().animalIndexChosen().value, 5);
    ExpectTheAnimalKeepsUp(driver, "Tiger5");
}

}  // namespace
