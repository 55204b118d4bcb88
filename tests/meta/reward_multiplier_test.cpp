// The victory multiplier: the stage reward, the element under the aim, and what each choice pays.
#include <algorithm>
#include <numeric>

#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier_systems.h"
#include "meta/infrastructure/rounding.h"
#include "meta_test_support.h"

namespace meta_test {
namespace {

TEST(StageReward, FourteenAnEnemyTwentyFiveAVillagerAndFiveHundredMoreOnABonusLevel) {
    const MetaCurrencyRewardFormula formula;
    // 10 * 14 + 4 * 25 = 240, and the bonus level adds 500 to make 740.
    EXPECT_EQ(formula.CalculateReward(10, 4, false), 240);
    EXPECT_EQ(formula.CalculateReward(10, 4, true), 740);
    MetaCurrencyRewardFormula huge;
    // Converting an infinite float to int is undefined in C++, so the formula has to limit the
    // value before it converts; the largest int is the result.
    huge._enemyNumberMultiplier = std::numeric_limits<float>::infinity();
    EXPECT_EQ(huge.CalculateReward(1, 0, false), std::numeric_limits<int>::max()) << "held, not undefined";
}

// With five elements, 0 and 1 give the first and last index, and values outside that range are
// held at the ends: -1 gives 0 and 2 gives 4. At 0.6 the index is 2 although 0.6 * 5 is 3, so it
// is not simply that product cut to a whole number.
TEST(MultiplierAim, PicksTheElementUnderIt) {
    const struct {
        float t;
        int index;
    } cases[] = {{0, 0}, {0.1f, 0}, {0.21f, 1}, {0.6f, 2}, {1, 4}, {-1, 0}, {2, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(MultiplierIndexAt(c.t, 5), c.index) << c.t;
}

// Rounding halves away from zero would give 365 for 364.5 and -3 for -2.5. A value beyond the
// range of int, such as 1e20, is held at the largest int.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(meta::RoundHalfToEven(361.5), 362);
    EXPECT_EQ(meta::RoundHalfToEven(364.5), 364);
    EXPECT_EQ(meta::RoundHalfToEven(-2.5), -2);
    EXPECT_EQ(meta::RoundHalfToEven(2.4), 2);
    EXPECT_EQ(meta::RoundHalfToEven(1e20), std::numeric_limits<int>::max());
}

class Multiplier : public MetaTest {
protected:
    // Both entities exist before Boot, so initialisation finds them, and one frame runs before the
    // test makes its own changes. The offer's view is an empty reference: the reward rules work on
    // components alone, and only the tests that look at the screen put a view in.
    Multiplier() {
        offer = contexts.ui.CreateEntity();
        offer.AddMetaCurrencyMultiplier(engine::Ref<MetaCurrencyMultiplier>{});
        offer.AddSetActive(true);
        offer.AddBaseReward(0);
        offer.AddMultiplier(1);
        display = contexts.ui.CreateEntity();
        display.isUIPlayerMoneyReward(true);
        display.isUIPlayerMetaCurrency(true);
        display.AddUIPlayerMoneyValue(0);
        display.AddMultiplier(1);
        display.AddSetActive(true);
        Boot();
        Frame();
    }
    // Sums the requests, so no request at all and a request for 0 both count as nothing paid.
    int ExtraPaid() {
        const std::vector<int> paid = CurrencyRequests();
        return std::accumulate(paid.begin(), paid.end(), 0);
    }
    // The base and the multiplier are set before the choice, which is what starts the payment.
    // Only Execute runs, without Finish, so the currency requests are still there for ExtraPaid to
    // read.
    void Choose(int base, float multiplier, bool multiply) {
        offer.ReplaceBaseReward(base);
        offer.ReplaceMultiplier(multiplier);
        offer.AddMetaCurrencyMultiplicationOfferChoiceEvent(multiply);
        core_test::CoreTest::Execute(systems);
    }
    UiEntity offer, display;
};

// 241 * 1.5 = 361.5, which rounds to 362, and 362 - 241 leaves 121 to pay. The total is what gets
// rounded: the extra alone, 120.5, would round to 120 and no longer agree with the sum on display.
TEST_F(Multiplier, AcceptingPaysTheExtraRoundedHalfToEven) {
    Choose(241, 1.5f, true);
    EXPECT_EQ(ExtraPaid(), 121);
    EXPECT_EQ(display.uIPlayerMoneyValue().Value, 362);
    EXPECT_FALSE(offer.setActive().value);
    // The choice is already gone after Execute, so the systems take it away themselves and it
    // cannot pay twice.
    EXPECT_FALSE(offer.hasMetaCurrencyMultiplicationOfferChoiceEvent());
    EXPECT_TRUE(offer.functionality().Value);
}

// Accepting would have shown 364, from 364.5. Declining pays nothing extra, and the display keeps
// 243 with a multiplier of 1.
TEST_F(Multiplier, DecliningKeepsTheBase) {
    Choose(243, 1.5f, false);
    EXPECT_EQ(ExtraPaid(), 0);
    EXPECT_EQ(display.uIPlayerMoneyValue().Value, 243);
    EXPECT_EQ(display.multiplier().Value, 1);
}

TEST_F(Multiplier, BelowTheVillageLevelTheOfferClosesItselfAndTheContinueButtonShows) {
    // One level short of the required number, the last value at which the village is still closed.
    profile.ReplaceUserDataGameLevelNumber(config.RequiredLevelNumberForActivation - 1);
    contexts.ui.CreateEntity().AddMetaCurrencyMultiplicationOfferRequest(0);
    core_test::CoreTest::Execute(systems);
    const auto requests = Members(contexts.ui, UiMatcher::ContinueGameButtonVisibilityChangeRequest);
    // Stops the test on an empty list, because calling back on an empty vector is undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests.back().continueGameButtonVisibilityChangeRequest().Value);
    EXPECT_FALSE(offer.setActive().value);
    EXPECT_FALSE(offer.hasMetaCurrencyMultiplicationOfferChoiceEvent()) << "closed by its own choice";
    EXPECT_EQ(ExtraPaid(), 0);
}

// On the victory screen the aim is an interface element: it sweeps between its two ends on the canvas.
TEST_F(Multiplier, TheAimSweepsBetweenItsEndsOnTheCanvas) {
    engine::SceneObject& root = world.CreateObject("Offer");
    auto& view = root.AddBehaviour<MetaCurrencyMultiplier>();
    // Makes a child of the offer and places it by the anchored position of its UiRect, the same
    // value the loop reads back for the aim.
    auto end = [&](const char* name, engine::Vec2 at) -> engine::SceneTransform& {
        engine::SceneObject& o = world.CreateObject(name, &root.transform());
        o.AddBehaviour<engine::UiRect>().SetAnchoredPosition(at);
        return o.transform();
    };
    view.LeftPoint = &end("Left", {-400, 95});
    view.RightPoint = &end("Right", {400, 95});
    engine::SceneTransform& aim = end("Aim", {-400, 95});
    view.AimTransform = &aim;
    offer.ReplaceMetaCurrencyMultiplier(engine::Ref<MetaCurrencyMultiplier>(&view));
    // The sweep needs the offer to be working, with its time starting from 0.
    offer.ReplaceMetaCurrencyMultiplicationOfferTime(0);
    offer.ReplaceFunctionality(true);
    std::vector<float> seen;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        const engine::Vec2 at = aim.object().GetBehaviour<engine::UiRect>()->anchoredPosition();
        ASSERT_GE(at.x, -400);
        ASSERT_LE(at.x, 400);
        ASSERT_EQ(at.y, 95);
        seen.push_back(at.x);
    }
    // The ends are 800 apart, so 600 is three quarters of the row. The spread between the extremes
    // is measured, not the last position, because the aim may be on its way back by then.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()) - *std::min_element(seen.begin(), seen.end()), 600)
        << "a second of sweeping crosses most of the row";
}

}  // namespace
// Accept freezes the offer; an advert that then pays nothing zeroes its time, and the frozen offer shows its decline
// without moving its aim.
TEST_F(Multiplier, AFrozenOfferShowsItsDeclineOnceItsTimeIsUp) {
    engine::SceneObject& root = world.CreateObject("Offer");
    auto& view = root.AddBehaviour<MetaCurrencyMultiplier>();
    engine::SceneObject& reject = world.CreateObject("Reject", &root.transform());
    // Only the button is assigned. The aim and its two ends are left unset, so a frozen offer has
    // to get through its frames without them.
    view.RejectButton = &reject.AddBehaviour<engine::UiButton>();
    offer.ReplaceMetaCurrencyMultiplier(engine::Ref<MetaCurrencyMultiplier>(&view));
    Frame();  // the new view is bound
    // Two seconds are left, far more than the next frame takes, so the button must still be hidden
    // after it.
    offer.ReplaceMetaCurrencyMultiplicationOfferTime(2.0f);
    offer.ReplaceFunctionality(false);
    Frame();
    EXPECT_FALSE(reject.activeSelf()) << "not before its time";
    offer.ReplaceMetaCurrencyMultiplicationOfferTime(0.0f);
    Frame();
    EXPECT_TRUE(reject.activeSelf());
    // The frozen offer's time stays at the zero written above; the frame does not move it on.
    EXPECT_FLOAT_EQ(offer.metaCurrencyMultiplicationOfferTime().Value, 0.0f);
}

}  // namespace meta_test
