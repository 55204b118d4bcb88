// The village tutorial: who sees it, what it gives, what it locks, and how building the House ends it.
#include "engine/ui/button.h"
#include "meta/scene/interface/meta_interface_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Checks the tutorial through the state it shares with the rest of the village: its step and
// status in the profile, the input blocker on its own entity, the exit button's widget, and the
// active flags of the hand and the mask. Starting the systems decides whether the tutorial runs
// and what it grants. After that, a completed loading or a check request makes it look at the
// profile's step again, and step 1 ends it. The scene parts are made in the constructor, so they
// exist before a test calls Boot().
class VillageTutorial : public VillageTest {
protected:
    VillageTutorial() {
        engine::SceneObject& object = world.CreateObject("Exit");
        object.AddBehaviour<engine::UiRect>();
        exitWidget = &object.AddBehaviour<engine::UiButton>();
        auto& view = object.AddBehaviour<MetaExitButton>();
        view.Button = engine::Ref<engine::UiButton>(exitWidget);
        view.Init(contexts.meta.CreateEntity());
        hand = contexts.meta.CreateEntity();
        hand.isTutorialHand(true);
        // Gives the entity its active flag from the start, so that the tests can read setActive()
        // and the tutorial has a hidden pointer to show.
        hand.AddSetActive(false);
        mask = contexts.meta.CreateEntity();
        mask.isTutorialMask(true);
        mask.AddSetActive(false);
    }
    void Check() {
        contexts.meta.CreateEntity().isTutorialCheckRequest(true);
        Frame();
    }
    engine::UiButton* exitWidget = nullptr;
    MetaEntity hand, mask;
};

// The house is found while the systems initialise, so the profile is already marked as completed,
// at step 1, before any frame has run. The loading event that follows must then neither raise a
// check nor lock the exit.
TEST_F(VillageTutorial, APlayerWithAHouseNeverSeesItAndIsMarkedDone) {
    profile.ReplaceMetaBuildingDataSet(Buildings({{BuildingType::House, 1}}));
    Boot();
    EXPECT_TRUE(profile.metaTutorialStatus().IsCompleted);
    EXPECT_EQ(profile.metaTutorialStep().Value, 1);
    EXPECT_TRUE(contexts.meta.tutorialEntity().null());
    contexts.meta.CreateEntity().isMetaLoadingCompletionEvent(true);
    Frame();
    EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::TutorialCheckRequest), 0);
    EXPECT_TRUE(exitWidget->interactable);
}

// The grant is the cost less what the player already holds: 300 - 120 = 180, asked for in a single
// request.
TEST_F(VillageTutorial, WithoutAHouseThePlayerGetsWhatItsFirstLevelCostsAndNoMore) {
    config._buildingUpgradeDrafts[3].UpgradeCosts[0] = 300;
    profile.ReplaceUserDataMetaCurrency(120);
    Boot();
    EXPECT_EQ(CurrencyRequests(), std::vector<int>{180});
    EXPECT_FALSE(profile.metaTutorialStatus().IsCompleted);
    EXPECT_FALSE(contexts.meta.tutorialEntity().null());
}

// With the cost left at its default and no currency held there is nothing to make up, and no
// request at all is raised, not even one for 0.
TEST_F(VillageTutorial, TheFreeHouseGrantsNothing) {
    profile.ReplaceUserDataMetaCurrency(0);
    Boot();
    EXPECT_TRUE(CurrencyRequests().empty());
}

TEST_F(VillageTutorial, WhileItRunsEverythingElseIsLockedUntilTheHouseIsBuiltAndClosed) {
    Boot();
    contexts.meta.CreateEntity().isMetaLoadingCompletionEvent(true);
    Frame();
    Frame();
    EXPECT_TRUE(contexts.meta.tutorialEntity().isInputBlocker()) << "the camera does not pan";
    EXPECT_FALSE(exitWidget->interactable);
    EXPECT_TRUE(hand.setActive().value);
    EXPECT_TRUE(mask.setActive().value);

    // Sets the step by hand in place of building the House; the check request then makes the
    // tutorial read it and finish.
    profile.ReplaceMetaTutorialStep(1);
    Check();
    EXPECT_TRUE(profile.metaTutorialStatus().IsCompleted);
    EXPECT_FALSE(contexts.meta.tutorialEntity().isInputBlocker());
    EXPECT_TRUE(exitWidget->interactable);
    EXPECT_FALSE(hand.setActive().value);
}

TEST_F(VillageTutorial, TheHousesBuildButtonMovesItToItsLastStep) {
    Boot();
    MetaEntity house = contexts.meta.CreateEntity();
    house.AddBuildingType(BuildingType::House);
    MetaEntity bank = contexts.meta.CreateEntity();
    bank.AddBuildingType(BuildingType::Bank);
    MetaEntity window = contexts.meta.CreateEntity();
    window.AddLinkedEntity(bank);
    window.isBuildingUpgradeRequest(true);
    Frame();
    EXPECT_EQ(profile.metaTutorialStep().Value, 0) << "only the House counts";
    // The link is changed before the flag is raised again, so the second request names the House;
    // the same window with the Bank behind it left the step at 0.
    window.ReplaceLinkedEntity(house);
    window.isBuildingUpgradeRequest(true);
    Frame();
    EXPECT_EQ(profile.metaTutorialStep().Value, 1);
}

}  // namespace
}  // namespace village_test
