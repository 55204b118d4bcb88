#pragma once
// The old mine, the second bonus level, holds two event chests that ask for an advert once the hero has stood in
// their ring: the armour chest by the entry and the mushroom chest in the vault, whose door the key of the right
// gallery opens. Reached here as a player of hero level 4 on the stage of row 2 reaches them, by touch.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

namespace old_mine {

inline GameContext& Game(playtest::Driver& driver) {
    return driver.game()->contexts().game;
}

// From the stage through the bonus list into the mine.
inline void IntoTheOldMine(playtest::Driver& driver) {
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 4});
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(playtest::EnterBonusLevel(driver, 1)) << driver.failureText();
    ASSERT_NE(driver.runtime()->world().FindObject("lvl_cave_1"), nullptr) << driver.failureText();
}

inline GameEntity ChestOf(playtest::Driver& driver, ChestEventType type) {
    for (GameEntity chest : Members(Game(driver), GameMatcher::ChestBonusPack))
        if (chest.hasChestEventType() && chest.chestEventType().Value == type)
            return chest;
    return {};
}

// The hero walks into the chest's zone and stays: its ring fills, the advert is asked for, and the chest acts on
// what it answers.
inline void StandForAdvert(playtest::Driver& driver, GameEntity chest) {
    ASSERT_FALSE(chest.null()) << "the mine has no such chest";
    const engine::Vec3 at = chest.bounds().value.center;
    driver.Do(fmt::format("steer {} 0 {} 0.6", at.x, at.z));
    driver.Do("wait 6s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

// The key of the right gallery, then through the vault's door up to the mushroom chest.
inline void IntoTheVault(playtest::Driver& driver) {
    driver.Do("steer 11 0 12 0.6");
    driver.Do("steer -2 0 12 1");
    driver.Do("steer -9 0 24 1");
    driver.Do("steer -9 0 28.5 0.4");
    driver.Do("wait 5s");
    const GameEntity mushroomChest = ChestOf(driver, ChestEventType::SquadPartialDestruction);
    ASSERT_FALSE(mushroomChest.null());
    const engine::Vec3 at = mushroomChest.bounds().value.center;
    driver.Do(fmt::format("steer {} 0 {} 1", at.x, at.z - 3));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

// The living enemies of each squad.
inline std::map<int, int> Squads(playtest::Driver& driver) {
    std::map<int, int> squads;
    for (GameEntity enemy : Members(Game(driver), units::LivingEnemies().AllOf({GameMatcher::SquadIndex})))
        ++squads[enemy.squadIndex().value];
    return squads;
}

}  // namespace old_mine
