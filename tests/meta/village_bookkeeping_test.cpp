// Rescued villagers, the one-time recovery of past stages, and the building levels as play buffs.
#include "game/units/villagers/village_bookkeeping.h"
#include "meta_test_support.h"

namespace meta_test {
namespace {

// Feeds the bookkeeping systems with game events and reads the results from the profile. Freed
// villagers wait in a temporary buffer until a stage is won; the recovery walks a table of past
// stages when a level appears; a change to the building set or to the settled map is turned into
// buffs or a total. A test that needs stages hands its table to Boot(), which adds the systems
// before the base class boots them.
class Bookkeeping : public MetaTest {
protected:
    void Boot(std::vector<StageVillagers> table = {}) {
        systems.Add<VillagerRescueBookkeepingSystems>(contexts.game, std::move(table));
        MetaTest::Boot();
    }
    void Free(VillagerType type) {
        GameEntity villager = contexts.game.CreateEntity();
        villager.AddVillagerType(type);
        villager.isFreeVillager(true);
    }
    void WinStage() { contexts.game.CreateEntity().requestCapturedWinnerFlag(true); }
    int Rescued(VillagerType type) { return profile.rescuedVillagersData().Value.at(type); }
};

// Marks the recovery as already done, so the counts come from the freed villagers alone. The win
// adds up everything waiting, the farmer of the earlier stage included (1 + 1 = 2), and empties
// the buffer so that nothing is counted again at the next win.
TEST_F(Bookkeeping, FreedVillagersCountAsRescuedOnlyWhenAStageIsWon) {
    profile.ReplaceRescuedVillagersDataRecoveringStatus(true);
    Boot();
    Free(VillagerType::Farmer);
    Frame();  // freed in a stage that is then lost: it waits for the next won stage
    Free(VillagerType::Farmer);
    Free(VillagerType::Usual);
    Frame();
    EXPECT_EQ(Rescued(VillagerType::Farmer), 0);
    WinStage();
    Frame();
    EXPECT_EQ(Rescued(VillagerType::Farmer), 2);
    EXPECT_EQ(Rescued(VillagerType::Usual), 1);
    EXPECT_TRUE(profile.rescuedVillagerTemporaryBuffer().Value.empty());
}

// The player stands at level 2, stage 2, so the rows {1, 1}, {1, 2} and {2, 1} are behind and are
// counted: two farmers, one banker, one ordinary villager. The current row {2, 2} and the later
// {3, 1} are left out, hence no pastor.
TEST_F(Bookkeeping, RecoveryCountsThePassedStagesOnce) {
    const std::vector<StageVillagers> table = {{1, 1, {VillagerType::Farmer}},
                                               {1, 2, {VillagerType::Banker}},
                                               {2, 1, {VillagerType::Farmer, VillagerType::Usual}},
                                               {2, 2, {VillagerType::Pastor}},
                                               {3, 1, {VillagerType::Pastor}}};
    profile.ReplaceUserDataGameLevelNumber(2);
    profile.ReplaceUserDataGameLevelStage(2);
    Boot(table);
    contexts.game.CreateEntity().isLevel(true);
    Frame();
    EXPECT_EQ(Rescued(VillagerType::Farmer), 2);
    EXPECT_EQ(Rescued(VillagerType::Banker), 1);
    EXPECT_EQ(Rescued(VillagerType::Usual), 1);
    EXPECT_EQ(Rescued(VillagerType::Pastor), 0) << "the walk stops at the current stage";
    EXPECT_TRUE(profile.rescuedVillagersDataRecoveringStatus().IsRecovered);
    // A second level entity would start the walk again; the recovered status in the profile is
    // what keeps the farmers at 2 and not 4.
    contexts.game.CreateEntity().isLevel(true);
    Frame();
    EXPECT_EQ(Rescued(VillagerType::Farmer), 2) << "once per profile";
}

// The level number of 1 does not reach the row of level 2, but the analytics counter of 5 lies
// past the end of the table, so both rows count and the farmers come to 2.
TEST_F(Bookkeeping, AnAnalyticsCounterBeyondTheTableCountsEveryStage) {
    profile.ReplaceUserDataGameLevelNumber(1);
    profile.ReplaceUserDataGameLevelNumberAnalytic(5);
    Boot({{1, 1, {VillagerType::Farmer}}, {2, 1, {VillagerType::Farmer}}});
    contexts.game.CreateEntity().isLevel(true);
    Frame();
    EXPECT_EQ(Rescued(VillagerType::Farmer), 2);
}

TEST_F(Bookkeeping, BuildingLevelsBecomeBuffsAndTheForgeSpeedsUpTheArmoury) {
    Boot();
    GameEntity armoury = contexts.game.CreateEntity();
    armoury.isArmoury(true);
    armoury.AddTimeScale(1);
    // Added after Boot(), so the arrival of an all-unbuilt set is itself the change that makes the
    // systems work out the neutral buffs: 0 for what is added, 1 for what is multiplied.
    profile.AddMetaBuildingDataSet(Buildings({}));
    Frame();
    const auto& none = profile.metaImprovements();
    EXPECT_EQ(none.AdditionalDamage, 0);
    EXPECT_EQ(none.AdditionalHealthPoints, 0);
    EXPECT_EQ(none.ArmoryWorkSpeedMultiplier, 1);
    EXPECT_EQ(none.BotSpawnTimeMultiplier, 1);

    profile.ReplaceMetaBuildingDataSet(Buildings(
        {{BuildingType::Forge, 2}, {BuildingType::Temple, 3}, {BuildingType::Farm, 1}, {BuildingType::Tavern, 2}}));
    Frame();
    // Fetched again after the frame, since the first reference need not survive the component
    // being replaced.
    const auto& some = profile.metaImprovements();
    EXPECT_EQ(some.AdditionalDamage, 5);
    EXPECT_EQ(some.AdditionalHealthPoints, 1);
    EXPECT_FLOAT_EQ(some.BotSpawnTimeMultiplier, 1.25f);
    // A work speed of 1.67 is applied as its inverse: the armoury's time scale falls from 1 to
    // about 0.6, so a higher speed means a shorter time.
    EXPECT_FLOAT_EQ(armoury.timeScale().Value, 1.0f / 1.67f);
}

// The total is the sum over all types, 3 + 2 = 5. Only Execute is called, so the request to the
// reward track can be counted before the end of the frame.
TEST_F(Bookkeeping, TheSettledTotalFollowsItsMapAndAsksTheRewardTrackToLookAgain) {
    Boot();
    profile.ReplaceSettledVillagersData({{VillagerType::Usual, 3}, {VillagerType::Farmer, 2}});
    core_test::CoreTest::Execute(systems);
    EXPECT_EQ(profile.settledVillagerNumber().Value, 5);
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::BattlePassViewUpdateRequest), 1);
}

}  // namespace
}  // namespace meta_test
