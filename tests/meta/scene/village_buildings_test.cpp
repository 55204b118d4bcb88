// The village buildings: prices, buying a level, what the house and the sight change, and the window texts.
#include <limits>

#include "meta/scene/buildings/building_texts.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

class Buildings : public VillageTest {
protected:
    // A bare record with no view. The price is not set here: the systems add it in the next frame,
    // so the upgrade tests run one before they ask for a level.
    MetaEntity Building(BuildingType type, int level) {
        MetaEntity building = contexts.meta.CreateEntity();
        building.AddBuildingType(type);
        building.AddBuildingLevel(level);
        return building;
    }
    // The info window's upgrade button pressed for that building.
    void RequestUpgrade(MetaEntity building) {
        // The request sits on the window, not on the building, and LinkedEntity tells which
        // building is meant. The view is an empty reference, since buying works on the records
        // alone.
        MetaEntity window = contexts.meta.CreateEntity();
        window.AddMetaBuildingInfoView(engine::Ref<MetaBuildingInfoView>{});
        window.AddLinkedEntity(building);
        window.isBuildingUpgradeRequest(true);
    }
};

TEST_F(Buildings, TheNextPriceFollowsTheLevelAndTheTopLevelHasNone) {
    Boot();
    MetaEntity unbuilt = Building(BuildingType::Bank, 0);
    // Level 3 is the top for this building. Having no next price means that the cost component is
    // absent, not that it is 0.
    MetaEntity top = Building(BuildingType::Farm, 3);
    Frame();
    ASSERT_TRUE(unbuilt.hasBuildingUpgradeCost());
    EXPECT_EQ(unbuilt.buildingUpgradeCost().Value, 4000);
    EXPECT_FALSE(top.hasBuildingUpgradeCost());
    // The price is worked out again when the level changes: from level 0 the next costs 4000, from
    // level 1 it costs 9000.
    unbuilt.ReplaceBuildingLevel(1);
    Frame();
    EXPECT_EQ(unbuilt.buildingUpgradeCost().Value, 9000);
}

TEST_F(Buildings, BuyingALevelWithExactlyThePriceRaisesItSavesItAndCharges) {
    // Exactly the price, so the comparison with the balance has to accept equal amounts.
    profile.ReplaceUserDataMetaCurrency(4000);
    Boot();
    MetaEntity bank = Building(BuildingType::Bank, 0);
    Frame();
    RequestUpgrade(bank);
    // Execute without Finish keeps the requests of this frame in place, so they can be counted
    // below; Finish then closes the frame.
    core_test::CoreTest::Execute(*systems);
    EXPECT_EQ(bank.buildingLevel().Value, 1);
    EXPECT_TRUE(bank.isUpgraded());
    // The charge is a request with a negative amount, and there must be exactly one.
    EXPECT_EQ(CurrencyRequests(), std::vector<int>{-4000});
    EXPECT_EQ(profile.metaBuildingDataSet().Value.at(BuildingType::Bank).Level, 1);
    EXPECT_TRUE(profile.systemTriggerSaveData());
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::MetaBuildingUpgradeWindowActivationRequest), 1);
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::BuildingCameraUpdateRequest), 1);
    core_test::CoreTest::Finish(*systems);
}

TEST_F(Buildings, AnUpgradeThatCannotBePaidOrGoesPastTheTopChangesNothing) {
    // One less than the price of 4000. The farm fails for another reason: at the top level it has
    // no cost to compare with.
    profile.ReplaceUserDataMetaCurrency(3999);
    Boot();
    MetaEntity bank = Building(BuildingType::Bank, 0);
    MetaEntity top = Building(BuildingType::Farm, 3);
    Frame();
    RequestUpgrade(bank);
    RequestUpgrade(top);
    core_test::CoreTest::Execute(*systems);
    EXPECT_EQ(bank.buildingLevel().Value, 0);
    EXPECT_EQ(top.buildingLevel().Value, 3);
    EXPECT_TRUE(CurrencyRequests().empty());
    // Two upgrade requests were made in the frame, yet they lead to a single camera request.
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::BuildingCameraUpdateRequest), 1)
        << "the camera is re-aimed all the same";
    core_test::CoreTest::Finish(*systems);
}

TEST_F(Buildings, TheHouseMakesRoomForVillagersAndTheSightShowsTheIncomeButton) {
    Boot();
    MetaEntity openButton = contexts.meta.CreateEntity();
    openButton.AddIncomeWindowOpenButton(engine::Ref<BuildingIncomeWindowOpenButton>{});
    // Starts shown, so finding it hidden after the first frame proves that the unbuilt sight
    // turned it off.
    openButton.AddSetActive(true);
    MetaEntity house = Building(BuildingType::House, 0);
    MetaEntity sight = Building(BuildingType::Sight, 0);
    core_test::CoreTest::Execute(*systems);
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::VillagerCreationRequest), 1);
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::SettledVillagersUpdateRequest), 0)
        << "an unbuilt house has no places";
    EXPECT_FALSE(openButton.setActive().value);
    // Finish must come before the second half: it clears the creation request of this frame, so
    // the one counted below is new and belongs to the house's second level.
    core_test::CoreTest::Finish(*systems);

    house.ReplaceBuildingLevel(2);
    sight.ReplaceBuildingLevel(1);
    core_test::CoreTest::Execute(*systems);
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::VillagerCreationRequest), 1);
    EXPECT_TRUE(openButton.setActive().value);
    core_test::CoreTest::Finish(*systems);
}

TEST(BuildingTexts, TheDescriptionCarriesTheEffectOfTheCurrentLevel) {
    MetaConfig config;
    // The opening shared by the texts that carry an effect. The number, the closing marks and a
    // trailing space are written out in each row, because the comparison is exact to the
    // character.
    const std::string lead = " <size=70><color=#FF0000>";
    struct Case {
        BuildingType type;
        int level;
        std::string expected;
    };
    // Two rows show no number: the temple at level 0 has no effect yet and keeps only its sentence
    // with the space at its end, while the house has none even at level 2 and ends without a
    // space.
    const Case cases[] = {
        {BuildingType::Bank, 1, "Increases diamond earning per minute by" + lead + "25%</size></color> "},
        {BuildingType::Forge, 2, "Speeds up armory working by" + lead + "66%</size></color> "},
        {BuildingType::Tavern, 1, "Speeds up allied unit spawning by" + lead + "10%</size></color> "},
        {BuildingType::Sight, 3,
         "Unlocks diamond collection and increases max time collection to" + lead + "240 minutes</size></color> "},
        {BuildingType::Temple, 0, "Increases damage of allied units "},
        {BuildingType::House, 2, "Unlocks rewards for rescuing villagers"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meta_buildings::Description(config, c.type, c.level), c.expected)
            << meta_buildings::BuildingName(c.type) << " at " << c.level;
    // A value outside the known building types must throw instead of giving an empty text.
    EXPECT_THROW(meta_buildings::Description(config, static_cast<BuildingType>(9), 1), std::out_of_range);
}

}  // namespace
}  // namespace village_test
