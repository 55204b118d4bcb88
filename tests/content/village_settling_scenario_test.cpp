// Settling in the shipped game: the villagers the player rescued move into the village's houses when it loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/rule_tally.h"
#include "root/driver_test_support.h"

namespace {

// The passes in which the rule of that name, in whichever list, had work.
std::uint64_t Passes(const engine::ecs::RuleTally& tally, std::string_view rule) {
    std::uint64_t passes = 0;
    for (const auto& [name, count] : tally.counts())
        if (name.size() > rule.size() && name.ends_with(rule) && name[name.size() - rule.size() - 1] == '/')
            passes += count;
    return passes;
}

// A returning player with a House and a banker and two ordinary villagers rescued goes into the village. The banker
// takes the bank and the others the houses; the building levels are worked out again once, for the visit, and the
// settling that changes who lives where does not hand them round a second time.
TEST(VillageSettling, TheRescuedMoveInAndTheBuildingsAreReckonedOnceForTheVisit) {
    engine::ecs::RuleTally tally;
    playtest::RunSettings settings;
    settings.ruleTally = &tally;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    driver_test::RestartFromSave(driver, [](GameEntity profile) {
        profile.EditMetaBuildingDataSet([](auto& buildings) { buildings[BuildingType::House].Level = 1; });
        profile.EditRescuedVillagersData([](auto& rescued) {
            rescued[VillagerType::Banker] = 1;
            rescued[VillagerType::Usual] = 2;
        });
        profile.ReplaceMetaTutorialStep(1);
        profile.ReplaceMetaTutorialStatus(true);
    });
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    Contexts& contexts = driver.game()->contexts();
    GameEntity profile = contexts.game.userDataEntity();
    ASSERT_EQ(profile.settledVillagersData().Value.at(VillagerType::Usual), 0);
    const std::uint64_t income = Passes(tally, "TotalIncomeCalculatingSystem");
    const std::uint64_t improvements = Passes(tally, "MetaImprovementsProcessingSystem");

    contexts.state.appStateEntity().isMeta(true);  // what the game screen's village button does
    driver.Do("wait 90");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(profile.settledVillagersData().Value.at(VillagerType::Banker), 1);
    EXPECT_EQ(profile.settledVillagersData().Value.at(VillagerType::Usual), 2);
    EXPECT_EQ(profile.rescuedVillagersData().Value.at(VillagerType::Usual), 0);
    EXPECT_TRUE(profile.metaBuildingDataSet().Value.at(BuildingType::Bank).HasVillager);
    EXPECT_EQ(Passes(tally, "TotalIncomeCalculatingSystem") - income, 1u);
    EXPECT_EQ(Passes(tally, "MetaImprovementsProcessingSystem") - improvements, 1u);
}

// Entering the village settles twice in one frame (the visit's own request and the House's level), and the second
// settling sees the first one's newcomers: a House with one place left takes one villager, not one for each request.
// The shipped House has room for 99,999, so the player here has 99,998 living in it.
TEST(VillageSettling, AHouseWithOnePlaceLeftTakesOneVillagerWhenTheVillageOpens) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    driver_test::RestartFromSave(driver, [](GameEntity profile) {
        profile.EditMetaBuildingDataSet([](auto& buildings) { buildings[BuildingType::House].Level = 1; });
        profile.EditSettledVillagersData([](auto& settled) { settled[VillagerType::Usual] = 99'998; });
        profile.EditRescuedVillagersData([](auto& rescued) { rescued[VillagerType::Usual] = 5; });
        profile.ReplaceMetaTutorialStep(1);
        profile.ReplaceMetaTutorialStatus(true);
    });
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    Contexts& contexts = driver.game()->contexts();
    GameEntity profile = contexts.game.userDataEntity();
    ASSERT_EQ(profile.settledVillagerNumber().Value, 99'998);

    contexts.state.appStateEntity().isMeta(true);  // what the game screen's village button does
    driver.Do("wait 90");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(profile.settledVillagersData().Value.at(VillagerType::Usual), 99'999);
    EXPECT_EQ(profile.settledVillagerNumber().Value, 99'999);
    EXPECT_EQ(profile.rescuedVillagersData().Value.at(VillagerType::Usual), 4);
}

}  // namespace
