// The starter stack's silver pack, the money offer's pay-out, and the gem and village money requests.
#include "game/base/money/money_stacks.h"
#include "game/base/money/money_systems.h"
#include "game/base/money/starter_money_stack_view.h"
#include "money_test_support.h"

namespace money_test {
namespace {

// Fixture for the starter stack. Boot puts the stack's view into the world, initializes the money
// systems and only then looks up the entity, so `stack` stays null until a test has called Boot.
// Tests then set up a building and the wallet, and let LoadProfile trigger the pay-out.
class StarterTest : public MoneyTest {
protected:
    void Boot() {
        world.CreateObject("StarterStack").AddBehaviour<StarterMoneyStackView>();
        systems.Add<MoneySystems>(contexts, world, MoneySettings{});
        systems.Initialize();
        stack = FirstMember(contexts.game, money::StarterStacks());
    }
    void Step() { Frame(systems); }

    // Makes an active, unbought first building with `paid` already in it. It carries no price, so
    // the size of the pack does not come from this entity.
    GameEntity FirstBuilding(int paid) {
        GameEntity b = contexts.game.CreateEntity();
        b.isBuild(true);
        b.isFirstBuild(true);
        b.AddActive(true);
        b.AddBuildPurchased(false);
        b.AddCurrentCurrency(paid);
        return b;
    }
    // Raises the loaded signal on the profile and runs two frames, so that reactions to the first
    // frame's changes have run too. Wallet, building and offer must be set before this call.
    void LoadProfile() {
        profile.systemTriggerLoadingDataSuccessful(true);
        Step();
        Step();
    }

    engine::ecs::Systems systems;
    GameEntity stack;
};

// One row: silver already in the building, silver in the wallet, the offer's multiplier (0 for no
// offer) and the stack's expected count, which may be negative.
struct PackCase {
    const char* name;
    int paid, carried, offer;
    int expected;
};

class SilverPackTest : public StarterTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(SilverPackTest, TheStackHoldsWhatIsStillMissingForTheFirstBuilding) {
    const PackCase& c = GetParam();
    Boot();
    FirstBuilding(c.paid);
    profile.ReplaceUserDataSilver(c.carried);
    // Without an offer the component is left off altogether, so the last check has something to
    // prove only in the row with an offer.
    if (c.offer > 0)
        profile.AddUserDataOfferedSilverMultiplayer(c.offer);
    LoadProfile();
    EXPECT_EQ(stack.count().value, c.expected);
    // The count may go below zero but coins cannot: a count of -2 must give no coins and no
    // appearance.
    EXPECT_EQ(Coins({GameMatcher::StarterMoney}).size(), static_cast<size_t>(std::max(0, c.expected)));
    EXPECT_EQ(stack.starterMoneyAppear().value, c.expected > 0);
    EXPECT_FALSE(profile.hasUserDataOfferedSilverMultiplayer()) << "a pending bonus is used up";
}

// All rows fit a pack of ten less what is paid and carried: 10 - 3 - 2 = 5 and 10 - 6 - 6 = -2.
// The offer multiplies the ten before the subtraction: 10 * 3 - 3 - 2 = 25.
INSTANTIATE_TEST_SUITE_P(Cases, SilverPackTest,
                         ::testing::Values(PackCase{"partlyPaidAndCarried", 3, 2, 0, 5},
                                           PackCase{"alreadyCovered", 6, 6, 0, -2},
                                           PackCase{"offerMultipliesTheAmount", 3, 2, 3, 25}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StarterTest, TheOfferPayOutMakesCoinsOnlyForTheBonus) {
    Boot();
    profile.ReplaceUserDataGameLevel(2);
    MakeHero({20, 0, 20});
    profile.ReplaceUserDataSilver(5);
    // Asks for the carried coins to be matched to the wallet. The five coins made here are the
    // baseline for the pay-out.
    profile.isUpdateMoneyStackOnBackOfPlayer(true);
    Step();
    Step();
    ASSERT_EQ(Coins({GameMatcher::StackedMoney}).size(), 5u);
    profile.AddUserDataOfferedSilverMultiplayer(3);
    LoadProfile();
    // The wallet goes from 5 to 8, so three coins are added to the five carried. Making coins for
    // the whole wallet again would leave 13.
    EXPECT_EQ(profile.userDataSilver().value, 8);
    EXPECT_EQ(Coins({GameMatcher::StackedMoney}).size(), 8u) << "one carried coin for every silver of the wallet";
    EXPECT_EQ(silverStack.count().value, 8);
}

class CurrencyTest : public MoneyTest {
protected:
    void Boot() {
        systems.Add<MoneySystems>(contexts, world, MoneySettings{});
        systems.Initialize();
    }
    // Each call makes its own request entity and changes no balance until the next frame, so
    // several calls before one frame test how requests queued together are handled.
    void Ask(bool hard, int value) {
        GameEntity r = contexts.game.CreateEntity();
        if (hard)
            r.AddHardCurrencyAmountChangeRequest(value);
        else
            r.AddMetaCurrencyAmountChangeRequest(value);
    }
    engine::ecs::Systems systems;
};

struct CurrencyCase {
    const char* name;
    int start;
    std::vector<int> requests;
    int expected;
};

class CurrencyRequestTest : public CurrencyTest, public ::testing::WithParamInterface<CurrencyCase> {};

// All requests of a row are handled in one frame, in the order they were made. Both balances are
// reset for each currency, so the second pass starts afresh.
TEST_P(CurrencyRequestTest, EachRequestStopsAtZeroByItself) {
    const CurrencyCase& c = GetParam();
    Boot();
    for (bool hard : {true, false}) {
        profile.ReplaceUserDataHardCurrency(c.start);
        profile.ReplaceUserDataMetaCurrency(c.start);
        for (int v : c.requests)
            Ask(hard, v);
        Frame(systems);
        EXPECT_EQ(hard ? profile.userDataHardCurrency().value : profile.userDataMetaCurrency().value, c.expected);
    }
    // Handled requests must be gone, or a later frame would apply them again.
    EXPECT_EQ(Members(contexts.game, GameMatcher::AnyOf({GameMatcher::HardCurrencyAmountChangeRequest,
                                                         GameMatcher::MetaCurrencyAmountChangeRequest}))
                  .size(),
              0u);
}

// The floor at zero applies after each request, not to their sum: 5 - 10 stops at 0, then + 3
// gives 3, where the sum of -2 would give 0. Two billion twice is more than an int holds, so the
// balance stops at 2'147'483'647.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyRequestTest,
    ::testing::Values(CurrencyCase{"overspendStopsAtZero", 5, {-8}, 0}, CurrencyCase{"spendThenEarn", 5, {-10, 3}, 3},
                      CurrencyCase{"earnThenSpend", 5, {3, -10}, 0},
                      CurrencyCase{"hugeEarningDoesNotWrapAround", 2'000'000'000, {2'000'000'000}, 2'147'483'647}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CurrencyTest, TheGemRowShowsTheBalanceAndOnlyWhileTheSkinShopIsOpen) {
    Boot();
    UiEntity row = contexts.ui.CreateEntity();
    row.isUIPlayerMoney(true);
    row.isUIPlayerHardCurrency(true);
    row.AddUIPlayerMoneyValue(0);
    row.AddSetActive(true);
    UiEntity shop = contexts.ui.CreateEntity();
    shop.isSkinUiVendor(true);
    contexts.game.currentGameEntity().isGameStarted(true);
    // A request for zero sets off the currency reaction without changing the balance. The shop has
    // no activity component yet, which must count as closed.
    Ask(true, 0);
    Frame(systems);
    EXPECT_FALSE(row.setActive().value);
    EXPECT_EQ(row.uIPlayerMoneyValue().Value, 0);
    shop.ReplaceVendorUIActivity(true);
    Ask(true, 12);
    Frame(systems);
    EXPECT_TRUE(row.setActive().value);
    EXPECT_EQ(row.uIPlayerMoneyValue().Value, 12);
    // Closing the shop must hide the row by itself, with no currency request in the same frame.
    shop.ReplaceVendorUIActivity(false);
    Frame(systems);
    EXPECT_FALSE(row.setActive().value);
}

}  // namespace
}  // namespace money_test
