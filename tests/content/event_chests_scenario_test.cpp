// The event chests of the shipped old mine, by touch: the armour chest's advert clothes the hero in armour, and the
// mushroom chest behind the vault's door fells the first half of every squad of two or more.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

using engine::ecs::Matcher;

GameContext& Game(playtest::Driver& driver) {
    return driver.game()->contexts().game;
}

GameEntity Hero(playtest::Driver& driver) {
    return Members(Game(driver), GameMatcher::Player).front();
}

GameEntity ChestOf(playtest::Driver& driver, ChestEventType type) {
    for (GameEntity chest : Members(Game(driver), GameMatcher::ChestBonusPack))
        if (chest.hasChestEventType() && chest.chestEventType().Value == type)
            return chest;
    return {};
}

// The hero walks into the chest's zone and stays: its ring fills, the advert plays, and the chest acts.
void StandForAdvert(playtest::Driver& driver, GameEntity chest) {
    const engine::Vec3 at = chest.bounds().value.center;
    driver.Do(fmt::format("steer {} 0 {} 0.6", at.x, at.z));
    driver.Do("wait 6s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

// The living enemies of each squad.
std::map<int, int> Squads(playtest::Driver& driver) {
    std::map<int, int> squads;
    for (GameEntity enemy : Members(Game(driver), Matcher::MakeAllOf({GameMatcher::Enemy, GameMatcher::Unit,
                                                                      GameMatcher::SquadIndex, GameMatcher::Alive})))
        ++squads[enemy.squadIndex().value];
    return squads;
}

TEST(EventChestsScenario, TheOldMinesArmourChestClothesTheHeroAndItsMushroomChestFellsHalfOfEachSquad) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    driver_test::RestartFromSave(driver, [](GameEntity profile) {
        profile.ReplaceUserDataGameLevel(2);
        profile.ReplaceUserDataPlayerLevel(4);
    });
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    driver.Do("tap BonusLevelEnterButton");
    driver.Do("wait 30");
    driver.Do("tap UIRoot/Interface/GameScreen/BonusLevelListScreen/Panel/Column/BonusLevel_1/Play");
    driver.Do("wait 3s");
    ASSERT_NE(driver.game()->runtime().world().FindObject("lvl_cave_1"), nullptr) << driver.failureText();

    GameEntity armourChest = ChestOf(driver, ChestEventType::ArmorAdding);
    ASSERT_FALSE(armourChest.null());
    EXPECT_EQ(Hero(driver).armor().Value, 0);
    StandForAdvert(driver, armourChest);
    const GameEntity hero = Hero(driver);
    EXPECT_GT(hero.armor().Value, 0) << "the advert clothes the hero";
    EXPECT_EQ(hero.maxArmor().Value, hero.armor().Value);

    // The key of the right gallery opens the vault's door, behind which the mushroom chest stands.
    driver.Do("steer 11 0 12 0.6");
    driver.Do("steer -2 0 12 1");
    driver.Do("steer -9 0 24 1");
    driver.Do("steer -9 0 28.5 0.4");
    driver.Do("wait 5s");
    GameEntity mushroomChest = ChestOf(driver, ChestEventType::SquadPartialDestruction);
    ASSERT_FALSE(mushroomChest.null());
    const engine::Vec3 at = mushroomChest.bounds().value.center;
    driver.Do(fmt::format("steer {} 0 {} 1", at.x, at.z - 3));
    const std::map<int, int> before = Squads(driver);
    StandForAdvert(driver, mushroomChest);
    std::map<int, int> expected;
    for (const auto& [squad, alive] : before)
        expected[squad] = alive >= 2 ? alive - alive / 2 : alive;
    EXPECT_EQ(Squads(driver), expected);
}

}  // namespace
