// The event chests of the shipped old mine, by touch: the armour chest's advert clothes the hero in armour, and the
// mushroom chest behind the vault's door fells the first half of every squad of two or more.
#include <gtest/gtest.h>

#include <map>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "old_mine_chests.h"
#include "root/driver_test_support.h"

namespace {

GameEntity Hero(playtest::Driver& driver) {
    return Members(old_mine::Game(driver), GameMatcher::Player).front();
}

TEST(EventChestsScenario, TheOldMinesArmourChestClothesTheHeroAndItsMushroomChestFellsHalfOfEachSquad) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    old_mine::IntoTheOldMine(driver);
    if (HasFatalFailure())
        return;

    EXPECT_EQ(Hero(driver).armor().Value, 0);
    old_mine::StandForAdvert(driver, old_mine::ChestOf(driver, ChestEventType::ArmorAdding));
    const GameEntity hero = Hero(driver);
    EXPECT_GT(hero.armor().Value, 0) << "the advert clothes the hero";
    EXPECT_EQ(hero.maxArmor().Value, hero.armor().Value);

    old_mine::IntoTheVault(driver);
    if (HasFatalFailure())
        return;
    const std::map<int, int> before = old_mine::Squads(driver);
    old_mine::StandForAdvert(driver, old_mine::ChestOf(driver, ChestEventType::SquadPartialDestruction));
    std::map<int, int> expected;
    for (const auto& [squad, alive] : before)
        expected[squad] = alive >= 2 ? alive - alive / 2 : alive;
    EXPECT_EQ(old_mine::Squads(driver), expected);
}

}  // namespace
