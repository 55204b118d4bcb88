// The reward track: the order and ids of its rewards, which are ready, and a claim paid in the frame it is made.
#include "engine/ecs/members.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "meta/infrastructure/battle_pass_track.h"
#include "meta/scene/battle_pass/battle_pass_systems.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Checks the ids and the order of the track's rewards as plain calculations, then runs the village
// rules on the battle pass data of the fixture. The track entity in the game context keeps the
// rewards and the list of ids already received; the window rules make one meta entity for each
// reward and mark it as ready or not. A test sets the settled villagers, boots, runs a frame so
// that the reward entities exist, and asks for a refresh before it counts the ready ones.
TEST(RewardTrackIds, DigitsOfPairKindIdAndColumnReadAsOneNumber) {
    // The digits are pair 0, kind 1, id 2 and free column 0. Read as a number, 0120 loses its
    // leading zero and gives 120.
    EXPECT_EQ(RewardUniqueId(0, BattlePassRewardType::MetaCurrency, 2, false), 120);
    // Pair 3, kind 0, id 1 and premium column 1 read as 3011.
    EXPECT_EQ(RewardUniqueId(3, BattlePassRewardType::HardCurrency, 1, true), 3011);
    // Larger ids can meet: pair 1 with id 11 and pair 11 with id 1.
    EXPECT_EQ(RewardUniqueId(1, BattlePassRewardType::MetaCurrency, 11, false),
              RewardUniqueId(11, BattlePassRewardType::MetaCurrency, 1, false));
}

TEST(RewardTrackOrder, PairsGoByTheirVillagersKeepingTiesAndFreeComesFirst) {
    MetaBattlePassConfig config;
    // The last number of each pair is the villagers it needs. The pair that needs 10 is listed
    // first so that sorting has to move it, and the two that need 5 test the tie.
    config.BattlePassRewardPairs = {
        {{0, BattlePassRewardType::Skin}, {1, BattlePassRewardType::Skin}, 10},
        {{0, BattlePassRewardType::HardCurrency}, {1, BattlePassRewardType::HardCurrency}, 5},
        {{0, BattlePassRewardType::MetaCurrency}, {1, BattlePassRewardType::MetaCurrency}, 5}};
    const std::vector<RewardInfo> rewards = TrackRewards(config);
    ASSERT_EQ(rewards.size(), 6u);
    EXPECT_EQ(rewards[0].Type, BattlePassRewardType::HardCurrency);
    EXPECT_FALSE(rewards[0].IsVipReward);
    EXPECT_TRUE(rewards[1].IsVipReward);
    EXPECT_EQ(rewards[2].Type, BattlePassRewardType::MetaCurrency) << "equal requirements keep their order";
    // Each pair gives a free reward and then a premium one, so index 4 is the free half of the
    // third pair. Its order number is 2, counted from zero after sorting.
    EXPECT_EQ(rewards[4].OrderNumber, 2);
    EXPECT_EQ(rewards[4].RequiredNumberOfVillagers, 10);
}

class RewardTrack : public VillageTest {
protected:
    RewardTrack() {
        config.TutorialIsEnabled = false;
        GameEntity track = contexts.game.CreateEntity();
        // The list of received rewards starts empty but must be there, since a claim adds its id
        // to it.
        track.AddReceivedBattlePassRewards(std::vector<int>{});
        track.AddBattlePassRewardsData(TrackRewards(battlePass));
        track.AddDataKey("BattlePassRewardViewkey");
    }
    // The visit's rules are built before the views bind, as the village root does.
    void Boot() {
        VillageTest::Boot();
        engine::SceneObject& object = world.CreateObject("Rewards");
        object.AddBehaviour<engine::UiRect>();
        auto& button = object.AddBehaviour<BattlePassOpenButton>();
        engine::SceneObject& mark = world.CreateObject("Mark", &object.transform());
        mark.AddBehaviour<engine::UiRect>();
        button.ExclamationImage = engine::Ref<engine::UiImage>(&mark.AddBehaviour<engine::UiImage>());
        openButton = contexts.meta.CreateEntity();
        button.Init(openButton);
        exclamation = &mark;
        window = contexts.meta.CreateEntity();
        // The window gets an empty view reference: these tests look only at entities, and the
        // rules have to manage without a real view.
        window.AddBattlePassView(engine::Ref<BattlePassView>{});
        window.AddSetActive(false);
        Frame();
    }
    // The reward entities the window made, free and premium.
    auto Rewards() { return Members(contexts.meta, MetaMatcher::AllOf({MetaMatcher::RewardType, MetaMatcher::Index})); }
    // A reward without a readiness status counts as not ready, so this can be called before the
    // first refresh.
    int Ready() {
        int ready = 0;
        for (MetaEntity reward : Rewards())
            ready += reward.hasReadinessStatus() && reward.readinessStatus().Value;
        return ready;
    }
    // Readiness is worked out again on request, so a test that counts ready rewards calls this
    // first.
    void Refresh() {
        contexts.meta.CreateEntity().isBattlePassViewUpdateRequest(true);
        Frame();
    }
    MetaEntity openButton, window;
    engine::SceneObject* exclamation = nullptr;
};

TEST_F(RewardTrack, TwentySettledVillagersMakeTheFirstThreeRowsReady) {
    profile.ReplaceSettledVillagerNumber(20);
    Boot();
    Frame();
    // Sixteen rewards are eight pairs. With 20 villagers three pairs are open, and both columns
    // count, which gives the 6 below.
    ASSERT_EQ(Rewards().size(), 16u);
    Refresh();
    EXPECT_EQ(Ready(), 6);
    EXPECT_TRUE(exclamation->activeSelf());
}

TEST_F(RewardTrack, AClaimPaysAtOnceIsSavedAndIsNeverReadyAgain) {
    profile.ReplaceSettledVillagerNumber(5);
    Boot();
    Frame();
    Refresh();
    ASSERT_EQ(Ready(), 2);
    MetaEntity first;
    for (MetaEntity reward : Rewards())
        if (reward.index().value == RewardUniqueId(0, BattlePassRewardType::MetaCurrency, 0, false))
            first = reward;
    ASSERT_FALSE(first.null());
    first.isButtonClickEvent(true);
    // Payment, the received id and the save trigger must all be there after the rules of one
    // frame, so they are checked before Finish ends it.
    core_test::CoreTest::Execute(*systems);
    EXPECT_EQ(CurrencyRequests(), std::vector<int>{500});
    GameEntity track = contexts.game.receivedBattlePassRewardsEntity();
    EXPECT_EQ(track.receivedBattlePassRewards().Value, std::vector<int>{first.index().value});
    EXPECT_TRUE(track.systemTriggerSaveData());
    core_test::CoreTest::Finish(*systems);
    Frame();
    EXPECT_TRUE(first.isReceived());
    EXPECT_FALSE(first.readinessStatus().Value);
    // Five villagers open one pair. With its free half claimed, only the premium half is left.
    EXPECT_EQ(Ready(), 1);
}

TEST_F(RewardTrack, OpeningLocksTheOpenButtonAndClosingFreesIt) {
    Boot();
    Frame();
    // The value in the request is the state wanted for the window, true for open and false for
    // closed, and one frame is enough to apply it.
    contexts.meta.CreateEntity().AddBattlePassStatusChangeRequest(true);
    Frame();
    EXPECT_TRUE(window.setActive().value);
    contexts.meta.CreateEntity().AddBattlePassStatusChangeRequest(false);
    Frame();
    EXPECT_FALSE(window.setActive().value);
}

}  // namespace
}  // namespace village_test
