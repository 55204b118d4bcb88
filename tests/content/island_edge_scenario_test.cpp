// The walkable world ends at the island's edge: a new player who holds the stick one way from the start walks up to
// the water and stops there, in every direction out of the base and over the first stage; the units and the
// companion, walking or brought to the hero's side, stay on the island too.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/nav/navigation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "root/driver_test_support.h"

namespace {

struct Heading {
    const char* name;
    int toX;
    int toY;
};

// The base and the first stage together span x within 16 and z from -32 to well past the flag; a cell beyond
// either side is water. The feet may reach a hand's width past the last cell's rim, no further.
constexpr float kRim = 0.25f;

TEST(IslandEdgeScenario, HoldingTheStickOneWayStopsTheHeroAtTheWater) {
    const Heading headings[] = {{"right", 520, 300}, {"left", 20, 300}, {"back", 270, 50}};
    for (const Heading& heading : headings) {
        SCOPED_TRACE(heading.name);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 3s");
        ASSERT_TRUE(driver.Do("tap PlayButton")) << driver.failureText();
        driver.Do("wait 2s");
        driver.Do("press 270 300");
        driver.Do(fmt::format("drag {} {} 10", heading.toX, heading.toY));
        driver.Do("wait 20s");
        const auto hero = driver.game()->heroPosition();
        driver.Do("release");
        ASSERT_TRUE(hero.has_value());
        EXPECT_LE(std::abs(hero->x), 16.0f + kRim);
        EXPECT_GE(hero->z, -32.0f - kRim);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// Whether a walker stands on the island: inside its bounds and on the walkable area, not beside it over the water.
void ExpectOnTheIsland(playtest::Driver& driver, GameEntity walker, const std::string& name) {
    const engine::Vec3 at = walker.transform().value->position();
    EXPECT_LE(std::abs(at.x), 16.0f + kRim) << name;
    EXPECT_GE(at.z, -32.0f - kRim) << name;
    const auto ground = driver.runtime()->world().service<engine::Navigation>().world().Snap(at);
    ASSERT_TRUE(ground.has_value()) << name << " stands far from any walkable ground";
    EXPECT_LT(std::hypot(ground->x - at.x, ground->z - at.z), 0.1f) << name << " stands beside the walkable ground";
}

// Every unit and animal that walks by a path, and the companion above all, which follows the hero to the water's
// edge and is then brought to the hero's side: none ends up off the island.
TEST(IslandEdgeScenario, UnitsAndTheCompanionStayOnTheIslandWhenTheHeroWalksToTheWater) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 3s");
    ASSERT_TRUE(driver.Do("tap PlayButton")) << driver.failureText();
    driver.Do("wait 1s");
    // The shop shows from player level 4; there the new player takes the free chicken.
    GameContext& game = driver.game()->contexts().game;
    game.userDataEntity().ReplaceUserDataPlayerLevel(4);
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_open.playtest"));
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_tutor_animal.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    driver.Do("press 270 300");
    driver.Do("drag 20 300 10");
    driver.Do("wait 20s");
    ASSERT_LE(driver.game()->heroPosition()->x, -15.0f) << "the hero stands at the water";
    GameEntity companion;
    for (GameEntity animal : Members(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::Transform})))
        if (animal.hasActivateAnimal() && animal.activateAnimal().value)
            companion = animal;
    ASSERT_FALSE(companion.null());
    ExpectOnTheIsland(driver, companion, "the companion, following");
    for (GameEntity walker : Members(
             game, GameMatcher::AllOf({GameMatcher::Transform}).AnyOf({GameMatcher::AiPath, GameMatcher::RichAiPath})))
        if (walker.transform().value->object().activeInHierarchy())
            ExpectOnTheIsland(driver, walker, walker.transform().value->object().name());

    // A level's start brings the companion to the hero's side: the hero's position plus the offset of its point
    // beside the hero, which here lies further left still, over the water. The hero's position is the one it stands
    // on, as a level's start writes it.
    const auto heroes = Members(game, GameMatcher::Player);
    ASSERT_EQ(heroes.size(), 1u);
    heroes.front().ReplacePosition(*driver.game()->heroPosition());
    heroes.front().requestAnimalTeleportation(true);
    driver.Do("wait 4s");
    driver.Do("release");
    EXPECT_FALSE(companion.isAnimalTeleporting());
    ExpectOnTheIsland(driver, companion, "the companion, brought over");
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
