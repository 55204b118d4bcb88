// The village's configs: their lookups on the code defaults, and that a record names enums and nested records.
#include <gtest/gtest.h>

#include "core/configs/meta_config.h"
#include "engine/resources/resources.h"
#include "root/app_test_support.h"

namespace {

// Exercises the lookups of MetaConfig and MetaBattlePassConfig on default-built objects, then
// loads records from files over such defaults. The lookups signal a miss by false, null or an
// empty result, while a bad enum name in a file throws.
TEST(MetaConfigDefaults, IncomeByLevelCountsOnlyBuiltLevelsOnTheList) {
    const MetaConfig config;
    const struct {
        int level;
        float income;
        bool found;
    } cases[] = {{0, 0, false}, {1, 1, true}, {3, 3, true}, {4, 0, false}};
    for (const auto& c : cases) {
        // A value no lookup gives, so the check proves that a miss writes 0 and does not leave the
        // argument alone.
        float income = -1;
        EXPECT_EQ(config.TryGetIncome(income, c.level), c.found) << c.level;
        EXPECT_EQ(income, c.income) << c.level;
    }
}

TEST(MetaConfigDefaults, DraftsAndVillagerLooks) {
    MetaConfig config;
    const BuildingUpgradeDraft* house = config.GetBuildingUpgradeDraft(BuildingType::House);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->UpgradeCosts, (std::vector<int>{0, 1000, 2500}));
    EXPECT_EQ(house->SpecialistVillager, VillagerType::Administrator);

    // A found look overwrites the text even when it is empty, so true does not promise a usable
    // texture name.
    std::string look = "stale";
    EXPECT_TRUE(config.TryGetVillagerTexture(VillagerType::Usual, look));
    EXPECT_EQ(look, "");
    // The draft at index 1 is the farmer's, and the lookup reads the list as it stands, edits
    // included.
    config._buildingUpgradeDrafts[1].VillagerTexture = "farmer";
    EXPECT_TRUE(config.TryGetVillagerTexture(VillagerType::Farmer, look));
    EXPECT_EQ(look, "farmer");
    // With no drafts left, one lookup reports false and the other gives null, so callers must
    // check before use.
    config._buildingUpgradeDrafts.clear();
    EXPECT_FALSE(config.TryGetVillagerTexture(VillagerType::Farmer, look));
    EXPECT_EQ(config.GetBuildingUpgradeDraft(BuildingType::House), nullptr);
}

TEST(MetaBattlePassDefaults, RewardsOutsideTheirListsAreNone) {
    const MetaBattlePassConfig config;
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(config.BattlePassRewardPairs.size(), 8u);
    EXPECT_EQ(config.BattlePassRewardPairs[2].VipRewardLink.Type, BattlePassRewardType::Skin);
    EXPECT_EQ(config.TryGetHardCurrencyReward(5)->RewardAmount, 200);
    // Ids are checked at both ends: -1 is refused here, and for skins 3 is still found while 4 is
    // not.
    EXPECT_FALSE(config.TryGetHardCurrencyReward(-1));
    EXPECT_TRUE(config.TryGetSkinReward(3));
    EXPECT_FALSE(config.TryGetSkinReward(4));
    EXPECT_EQ(config.TryGetMetaCurrencyReward(3)->RewardAmount, 5500);
}

TEST(MetaConfigRecord, NamesEnumsAndNestedRecords) {
    const auto root = app_test::FreshFolder("meta-config-record");
    app_test::WriteFile(root / "Meta.json", R"({
        "_buildingUpgradeDrafts": [ { "BuildingType": "Temple", "VillagerType": "Pastor", "UpgradeCosts": [1, 2] } ],
        "MetaCurrencyRewardFormula": { "_enemyNumberMultiplier": 3 } })");
    app_test::WriteFile(root / "Pass.json", R"({ "BattlePassRewardPairs": [
        { "RewardLink": { "RewardId": 1, "Type": "MetaCurrency" }, "RequiredNumberOfVillagers": 7 } ] })");
    engine::Resources resources(root);
    MetaConfig meta;
    resources.LoadRecord("Meta", meta);
    // The list in the file replaces the default drafts; it is not appended to them.
    ASSERT_EQ(meta._buildingUpgradeDrafts.size(), 1u);
    // The file's keys differ from the members: BuildingType fills Type, and VillagerType fills
    // SpecialistVillager.
    EXPECT_EQ(meta._buildingUpgradeDrafts[0].Type, BuildingType::Temple);
    EXPECT_EQ(meta._buildingUpgradeDrafts[0].SpecialistVillager, VillagerType::Pastor);
    EXPECT_EQ(meta.MetaCurrencyRewardFormula._enemyNumberMultiplier, 3);
    // The file doesn't mention this field, so the default 25 survives although its neighbour in
    // the same nested record was changed to 3.
    EXPECT_EQ(meta.MetaCurrencyRewardFormula._villagerNumberMultiplier, 25);
    MetaBattlePassConfig pass;
    resources.LoadRecord("Pass", pass);
    ASSERT_EQ(pass.BattlePassRewardPairs.size(), 1u);
    EXPECT_EQ(pass.BattlePassRewardPairs[0].RewardLink.Type, BattlePassRewardType::MetaCurrency);
    EXPECT_EQ(pass.BattlePassRewardPairs[0].RequiredNumberOfVillagers, 7);

    // Castle names no BuildingType, so the load throws and does not leave a default in its place.
    app_test::WriteFile(root / "Bad.json", R"({ "_buildingUpgradeDrafts": [ { "BuildingType": "Castle" } ] })");
    EXPECT_THROW(resources.LoadRecord("Bad", meta), std::exception);
}

}  // namespace
