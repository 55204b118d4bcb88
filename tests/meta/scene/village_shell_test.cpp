// Settling rescued villagers, the visit's loading and unloading, and the window scaling of the village.
#include "engine/ecs/members.h"
#include "meta/scene/meta_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Runs the village's systems against a prepared profile and checks what they write back: the
// villager maps, the building set, the stopped flag of the current game and the windows' scene
// objects. Work is asked for by raising a flag on an entity or by calling a window view directly,
// and the following frames carry it out. What a test puts in the config and profile before Boot()
// is what the systems find when they initialise. Where a test calls Execute and Finish in place of
// Frame(), it looks at flags in the middle of a frame.
class Shell : public VillageTest {
protected:
    // Runs one frame in its two halves, so that the save trigger is read after the systems have
    // executed and before Finish ends the frame. Each call overwrites saved, which therefore tells
    // of the latest settling alone.
    void Settle() {
        contexts.meta.CreateEntity().isSettledVillagersUpdateRequest(true);
        core_test::CoreTest::Execute(*systems);
        saved = profile.systemTriggerSaveData();
        core_test::CoreTest::Finish(*systems);
    }
    bool saved = false;
    int Settled(VillagerType type) { return profile.settledVillagersData().Value.at(type); }
    int Rescued(VillagerType type) { return profile.rescuedVillagersData().Value.at(type); }
    bool HasVillager(BuildingType type) { return profile.metaBuildingDataSet().Value.at(type).HasVillager; }
};

// A level 1 house gives three places here. One banker and the farmer take two of them and mark the
// Bank and the Farm; the second banker takes the third and is counted under Usual, so 1 + 1 + 1 =
// 3. The five ordinary villagers come last and stay in the rescued map.
TEST_F(Shell, SpecialistsMoveIntoTheirBuildingsFirstThenLiveAsOrdinaryResidents) {
    config.HouseCapacityList = {3, 3, 3};
    profile.ReplaceMetaBuildingDataSet(Buildings({{BuildingType::House, 1}}));
    profile.ReplaceRescuedVillagersData(
        Villagers({{VillagerType::Banker, 2}, {VillagerType::Farmer, 1}, {VillagerType::Usual, 5}}));
    Boot();
    Settle();
    EXPECT_TRUE(HasVillager(BuildingType::Bank));
    EXPECT_TRUE(HasVillager(BuildingType::Farm));
    EXPECT_FALSE(HasVillager(BuildingType::Forge));
    EXPECT_EQ(Settled(VillagerType::Banker), 1);
    EXPECT_EQ(Settled(VillagerType::Farmer), 1);
    EXPECT_EQ(Settled(VillagerType::Usual), 1) << "the second banker takes the last place as an ordinary resident";
    EXPECT_EQ(Rescued(VillagerType::Banker), 0);
    EXPECT_EQ(Rescued(VillagerType::Farmer), 0);
    EXPECT_EQ(Rescued(VillagerType::Usual), 5);
    EXPECT_TRUE(saved);
}

// The first settling finds no places and leaves both maps as they were. In the second, a banker is
// already settled, so the rescued one joins the two ordinary villagers under Usual: 1 + 2 = 3,
// while Banker stays at 1.
TEST_F(Shell, ASettledSpecialistIsNeverSettledTwiceAndNoHouseMeansNoPlaces) {
    profile.ReplaceSettledVillagersData(Villagers({{VillagerType::Banker, 1}}));
    profile.ReplaceRescuedVillagersData(Villagers({{VillagerType::Banker, 1}, {VillagerType::Usual, 2}}));
    Boot();
    Settle();
    EXPECT_EQ(Settled(VillagerType::Usual), 0) << "no house is built";
    EXPECT_EQ(Rescued(VillagerType::Banker), 1);

    auto buildings = Buildings({{BuildingType::House, 1}});
    profile.ReplaceMetaBuildingDataSet(buildings);
    Settle();
    EXPECT_EQ(Settled(VillagerType::Banker), 1);
    EXPECT_EQ(Settled(VillagerType::Usual), 3) << "the banker and both ordinary villagers";
    // A banker housed as an ordinary resident does not count as the Bank's villager, so the
    // building's mark stays unset.
    EXPECT_FALSE(HasVillager(BuildingType::Bank));
}

TEST_F(Shell, LoadingStopsPlayAndAsksEveryViewToRefresh) {
    Boot();
    contexts.meta.CreateEntity().isMetaLoadingEvent(true);
    core_test::CoreTest::Execute(*systems);
    EXPECT_TRUE(contexts.game.currentGameEntity().isGameStopped());
    // AllOf matches an entity that carries all four requests together; the same flags spread over
    // four entities would count as 0. The count is taken before Finish, while the frame's requests
    // can still be seen.
    EXPECT_EQ(MemberCount(contexts.meta,
                          MetaMatcher::AllOf(
                              {MetaMatcher::BuildingInterfaceUpdateRequest, MetaMatcher::SettledVillagersUpdateRequest,
                               MetaMatcher::BattlePassViewUpdateRequest, MetaMatcher::IncomeWindowUpdateRequest})),
              1);
    core_test::CoreTest::Finish(*systems);
}

TEST_F(Shell, UnloadingStopsTheVillagesTweensAndRemovesEveryVillageEntity) {
    Boot();
    Frame();
    MetaEntity figure = contexts.meta.CreateEntity();
    figure.AddVisibility(false);
    bool villageCallbackRan = false;
    bool gameCallbackRan = false;
    // The callback writes to a village entity that unloading destroys, so this tween has to end
    // with the village and must not fire later.
    meta::VillageDelayedCall(tweens, 0.05f, [&] {
        villageCallbackRan = true;
        figure.ReplaceVisibility(true);
    });
    engine::Tween game = tweens.DelayedCall(0.05f, [&] { gameCallbackRan = true; });
    // Runs on unscaled time, so that stopping the game on the next line does not hold this timer
    // back as well.
    game.SetUnscaled(true);
    contexts.game.currentGameEntity().isGameStopped(true);
    contexts.meta.CreateEntity().isMetaUnloadingEvent(true);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(villageCallbackRan);
    EXPECT_TRUE(gameCallbackRan) << "only the village's own tweens stop";
    EXPECT_EQ(contexts.meta.entityCount(), 0u);
    EXPECT_FALSE(contexts.game.currentGameEntity().isGameStopped());
}

// The first request only records the state the window is already in: no tween is started. From
// then on, a change of SetActive is animated, and 30 frames are enough for it to finish in either
// direction.
TEST_F(Shell, AWindowFirstToldToHideWhileHiddenDoesNotAnimate) {
    Boot();
    engine::SceneObject& object = world.CreateObject("Window");
    object.SetActive(false);
    auto& window = object.AddBehaviour<MetaInterfaceElement>();
    window.BlockingInputWhenOpen = true;
    MetaEntity entity = contexts.meta.CreateEntity();
    window.Init(entity);
    entity.ReplaceSetActive(false);
    Frame();
    EXPECT_TRUE(window.IsInitialized);
    EXPECT_TRUE(window.AnimationIsCompleted);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(tweens.LiveCount(), 0u);

    entity.ReplaceSetActive(true);
    Frame();
    EXPECT_TRUE(entity.isInputBlocker()) << "an open blocking window stops the camera";
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f);
    entity.ReplaceSetActive(false);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(entity.isInputBlocker());
}

// Two requests before the window's animation takes a step: the last one holds, and a window that never opened is
// never seen.
TEST_F(Shell, AWindowAskedToOpenAndCloseInOneFrameEndsAsTheLastRequestSays) {
    Boot();
    engine::SceneObject& object = world.CreateObject("Window");
    object.SetActive(false);
    auto& window = object.AddBehaviour<MetaInterfaceElement>();
    MetaEntity entity = contexts.meta.CreateEntity();
    window.Init(entity);
    window.OnSetActive(entity, false);  // the first call only takes the state as it is

    window.OnSetActive(entity, true);
    window.OnSetActive(entity, false);
    // Looks at the object after every frame and not just at the end, because a window that flashed
    // up briefly would be hidden again by then.
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_FALSE(object.activeSelf()) << "frame " << i << ": the window shows though it was closed at once";
    }
    EXPECT_TRUE(window.AnimationIsCompleted);

    window.OnSetActive(entity, true);
    for (int i = 0; i < 30; ++i)
        Frame();
    // An assertion that ends the test: closing and reopening proves nothing unless the window is
    // really open first.
    ASSERT_TRUE(object.activeSelf());
    window.OnSetActive(entity, false);
    window.OnSetActive(entity, true);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(object.activeSelf()) << "closed and opened again at once, it stays open";
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(window.AnimationIsCompleted);
}

}  // namespace
}  // namespace village_test
