// The hero's back shows at most kMostCarriedCoinsShown coins a currency while the wallet counts every coin: picking
// up past it, loading a big wallet, and paying, spending and dying down from above it.
#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "game/base/money/carried_stack.h"
#include "game/base/money/money_systems.h"
#include "game/trade/panel/vendor_payment.h"
#include "money_test_support.h"

namespace money_test {
namespace {

// Expected counts are written in terms of the limit, so they follow it when it changes. The limit
// must stay at 30 or more for the tests to hold: the death test expects 30 coins back on the hero,
// and the trader test pays down to kShown - 25.
constexpr int kShown = money::kMostCarriedCoinsShown;

// Keeps two numbers apart: the wallet counters in the profile and the coin entities on the hero's
// back. The systems are started in the constructor, before the hero is made, so a test can begin
// with Load or with requests at once.
class CarriedStackTest : public MoneyTest {
protected:
    CarriedStackTest() {
        systems.Add<MoneySystems>(contexts, world, MoneySettings{});
        systems.Initialize();
        MakeHero();
    }
    void Step() { Frame(systems); }

    // The carried coins of a currency as a level load brings them back from the counters.
    void Load(int gold, int silver) {
        contexts.game.CreateEntity().isLevel(true);  // the load's clean-up of the previous level's coins
        // The clean-up gets a frame of its own, before the new counters and the rebuild flag are
        // written.
        Step();
        profile.ReplaceUserDataGold(gold);
        profile.ReplaceUserDataSilver(silver);
        profile.isUpdateMoneyStackOnBackOfPlayer(true);
        // The counters are already in place when the flag is handled, as the coins are rebuilt
        // from them. Two frames pass before a test counts the result.
        Step();
        Step();
    }

    // Counts the coin entities themselves instead of reading the stack's own count, so that
    // ExpectIndexedOnce can hold one against the other.
    int Carried(bool gold) {
        return static_cast<int>(
            Coins({gold ? GameMatcher::Gold : GameMatcher::Silver, GameMatcher::StackedMoney}).size());
    }

    // Every carried coin of a currency has its own place 0..n-1, and the stack counts them.
    void ExpectIndexedOnce(bool gold) {
        // A set drops duplicates, so its size equals the number of coins only if no two share a
        // place: 0, 1, 1 gives two entries for three coins. A gap shows in the highest place
        // instead: 0, 1, 3 has three entries but ends at 3, not 2.
        std::set<int> places;
        for (GameEntity c : Coins({gold ? GameMatcher::Gold : GameMatcher::Silver, GameMatcher::StackedMoney}))
            places.insert(c.index().value);
        const int n = Carried(gold);
        EXPECT_EQ(static_cast<int>(places.size()), n);
        // An empty set has no last element to read, so with no coins just the two counts are
        // compared.
        if (!places.empty()) {
            EXPECT_EQ(*places.rbegin(), n - 1);
        }
        EXPECT_EQ((gold ? goldStack : silverStack).count().value, n);
    }

    engine::ecs::Systems systems;
};

TEST_F(CarriedStackTest, PickingUpPastTheMostShownCountsEveryCoinButShowsNoMore) {
    for (int i = 0; i < kShown + 7; ++i) {
        GameEntity r = contexts.game.CreateEntity();
        r.isRequestMoney(true);
        r.isGold(true);
        r.AddPosition({0.01f * static_cast<float>(i), 0, 0.5f});
    }
    Run(systems, 0.5f + 1.2f);  // five coins a frame, then the one-second flight
    EXPECT_EQ(profile.userDataGold().value, kShown + 7);
    EXPECT_EQ(Carried(true), kShown);
    // An empty filter counts the coins in whatever state they are, so the seven above the limit
    // must be gone from the game and not merely off the back.
    EXPECT_EQ(static_cast<int>(Coins({}).size()), kShown) << "the coins beyond it went on arrival";
    ExpectIndexedOnce(true);
}

TEST_F(CarriedStackTest, LoadingABigWalletShowsTheMostAndKeepsTheCounters) {
    // Loading three times shows coins left over from the load before: without the clean-up, the
    // second round would find more than kShown + 4.
    for (int load = 0; load < 3; ++load) {
        Load(9000, 4);
        EXPECT_EQ(profile.userDataGold().value, 9000);
        EXPECT_EQ(profile.userDataSilver().value, 4);
        EXPECT_EQ(Carried(true), kShown);
        EXPECT_EQ(Carried(false), 4) << "a small wallet shows every coin, as before";
        EXPECT_EQ(static_cast<int>(Coins({}).size()), kShown + 4) << "load " << load << ": nothing piles up";
        ExpectIndexedOnce(true);
        ExpectIndexedOnce(false);
    }
}

TEST_F(CarriedStackTest, SpendingDownFromAboveTheMostFliesACoinEveryTickToTheLast) {
    Load(kShown + 3, 0);
    engine::SceneObject& zoneObject = world.CreateObject("UpgradeZone");
    zoneObject.transform().SetPosition({3, 0, 0});
    GameEntity zone = contexts.game.CreateEntity();
    zone.isPlayerUpgradeZone(true);
    zone.isPlayerInsideDetectionArea(true);
    zone.AddTransform(engine::Ref<engine::SceneTransform>(&zoneObject.transform()));
    // Coins are told apart by slot and generation, because a slot can be used again once its coin
    // is gone. A coin still in flight may be seen on several ticks, and the set counts it once.
    std::set<std::pair<std::uint32_t, std::uint32_t>> flown;
    // The wallet starts three above the limit, so the back stays full for three ticks and first
    // shrinks on the fourth, when the wallet falls to kShown - 1.
    for (int gold = kShown + 3; gold > 0; --gold) {
        profile.ReplaceUserDataGold(gold - 1);  // the tick lowers the wallet and marks the zone
        zone.isSpendGold(true);
        // Flying coins are collected between the two frames, after the payment has sent one off
        // and before the back is counted.
        Step();
        for (GameEntity c : Coins({GameMatcher::TargetPosition}))
            flown.insert({c.id().index, c.id().generation});
        Step();
        // An assertion that ends the test, so one wrong tick is not followed by a failure for each
        // tick after it.
        ASSERT_EQ(Carried(true), std::min(gold - 1, kShown)) << "with " << gold - 1 << " gold left";
        ExpectIndexedOnce(true);
    }
    EXPECT_EQ(static_cast<int>(flown.size()), kShown + 3) << "every coin paid flew into the zone";
    Run(systems, 0.5f);
    EXPECT_EQ(Coins({}).size(), 0u);
}

TEST_F(CarriedStackTest, PayingTheTraderFromAboveTheMostLeavesTheBackShowingTheRest) {
    Load(kShown + 20, 0);
    UiEntity button = contexts.ui.CreateEntity();
    button.AddUiPriceBuff(1000);
    // With currency 0 the payments come out of the gold counter, as the checks in the loop show.
    button.AddUiBuffCurrentCurrency(0);
    struct Case {
        int pay, goldLeft;
    };
    // The payments run one after another on the same wallet, so their order matters: kShown + 20
    // less 15 is kShown + 5, less 30 is kShown - 25, and the last payment takes exactly that. The
    // first stays above the limit, the second crosses it and the third empties the back.
    for (const Case c : {Case{15, kShown + 5}, Case{30, kShown - 25}, Case{kShown - 25, 0}}) {
        EXPECT_EQ(vendor_payment::PayInto(contexts.game, contexts.ui, button, c.pay), c.pay);
        Step();
        EXPECT_EQ(profile.userDataGold().value, c.goldLeft);
        EXPECT_EQ(Carried(true), std::min(c.goldLeft, kShown)) << "after paying " << c.pay;
    }
}

TEST_F(CarriedStackTest, DyingWithABigWalletScattersTheBackAndKeepsTheRestCounted) {
    Load(kShown + 30, 2);
    hero.isAlive(false);
    Step();
    // Of kShown + 30 gold the kShown on the back scatter and 30 stay in the wallet; both silver
    // coins were on the back, so silver drops to 0.
    EXPECT_EQ(Coins({GameMatcher::PlayerMoneyDrop, GameMatcher::Gold}).size(), static_cast<size_t>(kShown));
    EXPECT_EQ(Coins({GameMatcher::PlayerMoneyDrop, GameMatcher::Silver}).size(), 2u);
    EXPECT_EQ(profile.userDataGold().value, 30) << "only the coins that scatter leave the wallet";
    EXPECT_EQ(profile.userDataSilver().value, 0);
    // One more frame puts the remaining 30 on the back, now that the first lot has left it.
    Step();
    EXPECT_EQ(Carried(true), 30);
    EXPECT_EQ(Carried(false), 0);
}

}  // namespace
}  // namespace money_test
