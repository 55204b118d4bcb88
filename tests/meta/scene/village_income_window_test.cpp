// The income window: what it shows of the store, the count when it changes, and collecting at once or through a
// rewarded advert.
#include "engine/ecs/members.h"
#include "engine/ecs/rule_tally.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/scene/income/income_systems.h"
#include "meta/scene/income/income_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Drives the income window through its buttons and checks the texts, the requests for currency and
// the store left behind. One game entity holds the store, its totals and its availability; an
// advert entity decides whether the advert button can be used; the window entity is bound to a
// view put together by hand. Tests that use the window call MakeWindow before the rules are
// initialized, then change the store and run frames. Collecting empties the store at once, while
// the shown number runs down over later frames with the store marked unavailable.
class IncomeWindow : public VillageTest {
protected:
    // The store starts empty and available, and the advert starts as loading, so a test that needs
    // a ready advert must change its state itself.
    IncomeWindow() {
        config.TutorialIsEnabled = false;
        income = contexts.game.CreateEntity();
        income.AddMetaIncomeAccrualDate(engine::DateTime::FromUnixSeconds(0));
        income.AddMetaTotalIncomeData(IncomeData{8.75f, 1050.0f});
        income.AddAvailability(true);
        income.AddMetaUncollectedIncome(0);
        feedbacks = contexts.game.CreateEntity();
        feedbacks.isFeedbacksCollection(true);
        advert = contexts.adv.CreateEntity();
        advert.isAdvRewarded(true);
        advert.AddAdvState(AdvState::Loading);
    }
    // Each part gets its own child object with a UiRect added before the wanted behaviour, and the
    // reference returned points at the behaviour the object holds.
    template <class T>
    engine::Ref<T> Part(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& object = world.CreateObject(name, &parent.transform());
        object.AddBehaviour<engine::UiRect>();
        return engine::Ref<T>(&object.AddBehaviour<T>());
    }
    void MakeWindow() {
        engine::SceneObject& object = world.CreateObject("IncomeWindow");
        object.AddBehaviour<engine::UiRect>();
        view = &object.AddBehaviour<BuildingIncomeWindow>();
        view->IncomePerMinuteText = Part<engine::UiText>(object, "PerMinute");
        view->UncollectedIncomeText = Part<engine::UiText>(object, "Uncollected");
        view->NumberOfBuildingsText = Part<engine::UiText>(object, "Buildings");
        view->CollectionButton = Part<engine::UiButton>(object, "Collect");
        view->CollectionAdButton = Part<engine::UiButton>(object, "CollectAd");
        view->CloseButton = Part<engine::UiButton>(object, "Close");
        view->ProgressBarFillingImage = Part<engine::UiImage>(object, "Fill");
        view->ButtonPlugImage = Part<engine::UiImage>(object, "Plug");
        window = contexts.meta.CreateEntity();
        // Init comes last, when every part the view refers to has been set.
        view->Init(window);
    }
    void Store(float amount) {
        income.ReplaceMetaUncollectedIncome(amount);
        Frame();
    }
    // Turns seconds into frames at 60 a second, with two to spare so that a timer ending on the
    // boundary has surely ended: 1.5 seconds give 92 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 2; ++i)
            Frame();
    }

    GameEntity income, feedbacks;
    AdvEntity advert;
    MetaEntity window;
    BuildingIncomeWindow* view = nullptr;
};

TEST_F(IncomeWindow, CollectingPaysTheWholePartKeepsTheFractionAndSavesAtOnce) {
    MakeWindow();
    Boot();
    Store(12.75f);
    EXPECT_EQ(view->UncollectedIncomeText->text, "12") << "a growing store shows at once";
    EXPECT_FALSE(feedbacks.playFeedbackMetaCurrencyCollection());
    EXPECT_TRUE(view->CollectionButton->interactable);
    EXPECT_FALSE(view->CollectionAdButton->interactable) << "no advert is ready";
    EXPECT_TRUE(view->ButtonPlugImage->object().activeSelf());

    view->CollectionButton->Click();
    // The frame is run in two halves, because the payment requests and the save trigger are looked
    // at after the rules have run and before Finish ends the frame.
    core_test::CoreTest::Execute(*systems);
    EXPECT_EQ(CurrencyRequests(), std::vector<int>{12});
    // 12.75 splits into 12 paid out and 0.75 kept, so fractions are carried over to the next
    // collection and not lost.
    EXPECT_FLOAT_EQ(income.metaUncollectedIncome().Value, 0.75f);
    EXPECT_TRUE(income.systemTriggerSaveData()) << "the emptied store is saved with the new balance";
    core_test::CoreTest::Finish(*systems);

    Frame();
    EXPECT_FALSE(income.availability().Value) << "the store waits while the count runs down";
    bool sounded = false;
    // The sound flag is gathered over the frames with "or", since it need not still be set on the
    // last of them.
    for (int i = 0; i < 30; ++i) {
        Frame();
        sounded = sounded || feedbacks.playFeedbackMetaCurrencyCollection();
    }
    EXPECT_TRUE(sounded) << "the count down plays the collection sound";
    // With 0.75 left of 1050 the count takes just under 1.5 seconds, so the run outlasts it even
    // without the 30 frames already spent. The 0.75 left over then shows as 0.
    Run(meta_income::CountDownDuration(0.75f, 1050.0f));
    EXPECT_EQ(view->UncollectedIncomeText->text, "0");
    EXPECT_TRUE(income.availability().Value);
}

// Binding the window's buttons changes no entity; the census of the rules that ran still counts it.
TEST_F(IncomeWindow, TheCensusCountsThePassThatBindsTheButtons) {
    MakeWindow();
    // The systems are built here and not through Boot, because the tally has to be attached before
    // Initialize for the binding pass to be counted.
    systems = std::make_unique<MetaSystems>(contexts, MetaSystemsSettings{config, battlePass, tweens, world});
    engine::ecs::RuleTally tally;
    tally.Watch({&contexts.game, &contexts.meta});
    systems->AttachTally(tally);
    systems->Initialize();
    EXPECT_EQ(tally.Entry("BuildingIncomeSystems", "BuildingIncomeInitializationSystem"), 1u);
}

TEST_F(IncomeWindow, LeavingDuringTheCountLeavesTheStoreTakingChanges) {
    MakeWindow();
    Boot();
    Store(12.75f);
    view->CollectionButton->Click();
    Frame();
    Frame();
    ASSERT_FALSE(income.availability().Value);
    // Stopping the tweens cuts the count short, so its normal end never comes; the store must be
    // freed by the stop itself or it would stay closed to changes.
    meta::KillVillageTweens(tweens);
    EXPECT_TRUE(income.availability().Value) << "the count stopped with the village still frees the store";
}

TEST_F(IncomeWindow, TheCountDownIsLongerTheEmptierTheStoreIsLeft) {
    struct Case {
        float left, capacity, seconds;
    };
    // The expected times follow 1.5 - left / capacity: 525 of 1050 gives 1.5 - 0.5 = 1. A capacity
    // of zero must give the full 1.5 and not a division by zero.
    for (const Case& c : {Case{0, 1050, 1.5f}, Case{525, 1050, 1.0f}, Case{1050, 1050, 0.5f}, Case{3, 0, 1.5f}})
        EXPECT_FLOAT_EQ(meta_income::CountDownDuration(c.left, c.capacity), c.seconds) << c.left << "/" << c.capacity;
}

TEST_F(IncomeWindow, TheAdvertButtonAsksForAnAdvertOrLocksTheWindowWhenNoneIsReady) {
    MakeWindow();
    Boot();
    Store(12.75f);
    // The rules keep this button off while the advert is loading, so it is switched on by hand to
    // reach the case of a click with no advert ready.
    view->CollectionAdButton->interactable = true;
    view->CollectionAdButton->Click();
    core_test::CoreTest::Execute(*systems);
    EXPECT_TRUE(window.requestStartNotAvailableRewardTimer())
        << "the lock goes on the window, which outlives the request";
    core_test::CoreTest::Finish(*systems);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::MetaAdIncomeCollection), 0);

    advert.ReplaceAdvState(AdvState::Ready);
    // The store changes after the advert does, and the frame in Store lets the window pick up
    // both. The reward is then asked for on the whole part, 13 of 13.2.
    Store(13.2f);
    EXPECT_TRUE(view->CollectionAdButton->interactable);
    EXPECT_FALSE(view->ButtonPlugImage->object().activeSelf());
    view->CollectionAdButton->Click();
    Frame();
    const auto askers = Members(contexts.game, GameMatcher::MetaAdIncomeCollection);
    ASSERT_EQ(askers.size(), 1u);
    EXPECT_EQ(askers[0].metaAdIncomeCollection().Income, 13);
    EXPECT_FLOAT_EQ(askers[0].metaAdIncomeCollection().Multiplier, config.IncomeCollectionAdMultiplier);
    EXPECT_TRUE(askers[0].isWaitAdvResult());
}

TEST_F(IncomeWindow, TheTotalsCountOnlyEarningBuildings) {
    MakeWindow();
    Boot();
    // Three buildings of one type, two of them with income data, so the count must be 2.
    for (bool earning : {true, true, false}) {
        MetaEntity building = contexts.meta.CreateEntity();
        building.AddBuildingType(BuildingType::Bank);
        if (earning)
            building.AddIncomeData(1.25f, 150.0f);
    }
    contexts.meta.CreateEntity().isIncomeWindowUpdateRequest(true);
    Frame();
    // The rate comes from the 8.75 in the store's totals, rounded to one decimal; the two
    // buildings alone would add up to 2.5.
    EXPECT_EQ(view->IncomePerMinuteText->text, "8.8");
    EXPECT_EQ(view->NumberOfBuildingsText->text, "x 2");
}

}  // namespace
}  // namespace village_test
