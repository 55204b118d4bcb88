// The villager offer: its comings and goings, the tap that plays the advert, and the end of an offer.
#include <numeric>

#include "meta/scene/debug/meta_debug.h"
#include "meta/scene/offers/offer_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Follows the visiting villager through waiting, leaving and coming back, and checks when a tap
// turns into a request for a rewarded advert. The visitor's entity carries its status, its timer
// and whether it is shown; the advert entity's state decides whether it can be tapped. Boot must
// come first, then Run carries the timers past a delay taken from the config. A second fixture
// presses the debug panel's button and checks what it adds to the profile and the income store.
class Offer : public VillageTest {
protected:
    Offer() {
        config.TutorialIsEnabled = false;
        advert = contexts.adv.CreateEntity();
        advert.isAdvRewarded(true);
        advert.AddAdvState(AdvState::Ready);
    }
    // The visit's rules are built before the views bind, as the village root does.
    void Boot() {
        VillageTest::Boot();
        engine::SceneObject& object = world.CreateObject("Visitor");
        view = &object.AddBehaviour<OfferingVillagerView>();
        villager = contexts.meta.CreateEntity();
        view->Init(villager);
        engine::SceneObject& confirmation = world.CreateObject("Confirmation");
        confirmation.AddBehaviour<engine::UiRect>();
        // The confirmation window is switched off before its view is bound, so it starts closed.
        confirmation.SetActive(false);
        confirmation.AddBehaviour<VillagerOfferConfirmationWindow>().Init(contexts.meta.CreateEntity());
        Frame();
    }
    // The two extra frames carry a timer past its end, so that a delay of exactly the given length
    // has run out when the checks come.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 2; ++i)
            Frame();
    }
    // Counts the requests for a currency reward, which is how a tap that was accepted shows
    // itself.
    int Askers() { return MemberCount(contexts.game, GameMatcher::MetaCurrencyReward); }

    AdvEntity advert;
    MetaEntity villager;
    OfferingVillagerView* view = nullptr;
};

TEST_F(Offer, TheVisitorComesAfterTheFirstDelayStaysAndReturnsAfterTheLongerOne) {
    Boot();
    EXPECT_EQ(villager.offeringVillagerStatus().Value, OfferingVillagerStatus::Reloading);
    EXPECT_FALSE(villager.setActive().value);
    // The reward is already set while the visitor is away, so it is known before he first appears.
    EXPECT_EQ(villager.villagerRewardAmount().Value, config.MetaCurrencyRewardSize);
    Run(config.VIPVillagerFirstAppearanceDelay);
    EXPECT_EQ(villager.offeringVillagerStatus().Value, OfferingVillagerStatus::Waiting);
    EXPECT_TRUE(villager.setActive().value);
    EXPECT_TRUE(villager.readinessStatus().Value);
    Run(config.VIPVillagerExistenceTime);
    EXPECT_EQ(villager.offeringVillagerStatus().Value, OfferingVillagerStatus::Reloading);
    // The timer now starts from the regular delay; the first delay applies only to the first
    // visit.
    EXPECT_FLOAT_EQ(villager.initialTimerValue().Value, config.VIPVillagerAppearanceDelay);
}

TEST_F(Offer, ATapPlaysTheAdvertOnlyWhileOneIsReadyAndTheVisitorWaits) {
    Boot();
    Run(config.VIPVillagerFirstAppearanceDelay);
    advert.ReplaceAdvState(AdvState::Loading);
    Frame();
    EXPECT_FALSE(villager.readinessStatus().Value) << "it fades while no advert is ready";
    // The visitor is present but not ready, so the click reaches the view and must come to
    // nothing. The same click after the advert is ready makes exactly one request.
    view->Click();
    Frame();
    EXPECT_EQ(Askers(), 0);

    advert.ReplaceAdvState(AdvState::Ready);
    Frame();
    view->Click();
    // The request to show the advert lasts one frame: it is looked at before the frame's cleanup.
    Execute(*systems);
    EXPECT_EQ(Askers(), 1);
    EXPECT_EQ(MemberCount(contexts.adv, AdvMatcher::AdvShowRewarded), 1);
    Finish(*systems);
}

TEST_F(Offer, TheEndOfTheAdvertSendsTheVisitorAway) {
    Boot();
    Run(config.VIPVillagerFirstAppearanceDelay);
    ASSERT_TRUE(villager.setActive().value);
    // Stands in for the end of the advert: the event is put on an entity of its own, and no advert
    // is played.
    contexts.meta.CreateEntity().isVillagerRewardReceivingEvent(true);
    Frame();
    Frame();
    EXPECT_FALSE(villager.setActive().value);
    // The equality is exact, so it has to be checked right after the timer restarts, before it has
    // counted down.
    EXPECT_FLOAT_EQ(villager.timer().Value, config.VIPVillagerAppearanceDelay);
}

class DebugPanel : public VillageTest {
protected:
    DebugPanel() { config.TutorialIsEnabled = false; }
    // Sets the click flag straight on the panel's entity, so it works even when the panel is
    // closed. The test must have assigned the panel before.
    void Press() {
        panel.isResourceAddingButtonClickEvent(true);
        Frame();
    }
    MetaEntity panel;
};

TEST_F(DebugPanel, OpensOnlyWhenSwitchedOnAndFillsTheVillageBySetting) {
    Boot();
    panel = contexts.meta.CreateEntity();
    // The panel is made active on purpose, to show that the rules close it again when the setting
    // is off.
    panel.AddSetActive(true);
    panel.isDebugScreen(true);
    Frame();
    EXPECT_FALSE(panel.setActive().value);

    GameEntity income = contexts.game.CreateEntity();
    income.AddMetaUncollectedIncome(3);
    income.AddMetaTotalIncomeData(IncomeData{8.75f, 1050.0f});
    Press();
    Press();
    const std::vector<int> grants = CurrencyRequests();
    // The grants are added up, so the check is on the total of both presses and not on how it is
    // split into requests.
    EXPECT_EQ(std::accumulate(grants.begin(), grants.end(), 0), 100000) << "each press adds its own";
    EXPECT_EQ(profile.settledVillagersData().Value.at(VillagerType::Usual), 100);
    // Two presses still leave one banker, so this number must not grow with each press.
    EXPECT_EQ(profile.settledVillagersData().Value.at(VillagerType::Banker), 1);
    EXPECT_TRUE(profile.metaBuildingDataSet().Value.at(BuildingType::Temple).HasVillager);
    // The store goes from 3 to its full capacity of 1050 and stays there on the second press.
    EXPECT_FLOAT_EQ(income.metaUncollectedIncome().Value, 1050.0f);
}

}  // namespace
}  // namespace village_test
