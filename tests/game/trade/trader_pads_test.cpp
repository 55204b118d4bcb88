// The trader's world pads in the trader's list: their placement on the spawn points, the level check, the potion's
// target and the reset when a stage is won, on a small stand of pads and points.
#include <set>

#include "core/common/detection_area.h"
#include "engine/scene/scene_object.h"
#include "game/trade/panel/vendor_payment.h"
#include "game/trade/trader/trader_views.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

// A trader whose view has two spawn points and three detection zones, with pads added by Pad().
// The points stand at x 3 and 6 and the zones at x 10, 20 and 30, so a single x value tells which
// point or zone a pad was given.
struct PadStand {
    explicit PadStand(TradeWorld& world) : w(world) {
        trader = w.contexts->game.CreateEntity();
        trader.isTrader(true);
        trader.AddTraderActive(true);
        // Marks this level's layout as already done, so the chosen flags a test gives its pads are
        // kept. The arrival test removes the mark to have the layout made.
        trader.AddTraderPutBuffsForThisLevel(true);
        // The scene world owns the view, and this pointer stays usable only as long as that world
        // lives.
        view = &w.world.CreateObject("trader").AddBehaviour<TraderView>();
        trader.AddTraderView(engine::Ref<TraderView>(view));
        for (float x : {3.0f, 6.0f}) {
            engine::SceneObject& point = w.world.CreateObject("point");
            point.transform().SetPosition({x, 0, 2});
            view->ButtonSpawnPoints.emplace_back(&point.AddBehaviour<PointsForSpawnView>());
        }
        for (float x : {10.0f, 20.0f, 30.0f}) {
            engine::SceneObject& object = w.world.CreateObject("zone");
            object.transform().SetPosition({x, 0, 0});
            view->DetectionAreas.emplace_back(&object.AddBehaviour<DetectionArea>());
        }
    }
    // The index selects the pad's zone and its buff, while point is its place among the spawn
    // points, with -1 for none. A pad starts inactive, at the origin and with empty bounds, so any
    // placement seen later was made by the systems.
    GameEntity Pad(int index, bool chosen, int point, bool bought = false) {
        GameEntity pad = w.contexts->game.CreateEntity();
        pad.isTraderBuffButton(true);
        pad.AddTraderBuffButtonIndex(index);
        pad.AddBounds(engine::Bounds{});
        pad.AddBuffChoosenForButton(chosen);
        pad.AddBuffPurchased(bought);
        pad.AddTraderBuffButtonIndexForPoints(point);
        pad.AddTraderBuffButtonActive(false);
        pad.AddPosition({0, 0, 0});
        return pad;
    }

    TradeWorld& w;
    GameEntity trader;
    TraderView* view = nullptr;
};

TEST(TraderPads, TheChosenPadsStandOnTheSpawnPointsInTurnFromLevelNumberOne) {
    for (int number : {0, 1}) {
        TradeWorld w;
        w.profile.ReplaceUserDataGameLevelNumber(number);
        PadStand stand(w);
        // Index and point differ on purpose: index 2 leads to the third zone at x 30, while point
        // 0 leads to the first spot at x 3. Mixing up the two numbers would fail the checks below.
        GameEntity first = stand.Pad(2, true, 0);
        GameEntity unchosen = stand.Pad(0, false, 0);
        GameEntity bought = stand.Pad(1, true, 0, true);
        GameEntity unplaced = stand.Pad(1, true, -1);
        GameEntity second = stand.Pad(0, true, 1);
        stand.trader.AddTraderBuffButtonActive(true);
        w.Frame();

        EXPECT_TRUE(stand.trader.isCantBeChoosenForThisLevel()) << number;
        if (number == 0) {
            EXPECT_FALSE(first.traderBuffButtonActive().value) << "the first level places none";
            continue;
        }
        EXPECT_TRUE(first.traderBuffButtonActive().value);
        EXPECT_FLOAT_EQ(first.position().value.x, 3);
        EXPECT_FLOAT_EQ(first.bounds().value.center.x, 30) << "the zone of its own index";
        EXPECT_TRUE(first.pointForSpawnButtonFreeOrBusy().value);
        EXPECT_FLOAT_EQ(second.position().value.x, 6) << "the next pad takes the next point";
        EXPECT_FLOAT_EQ(second.bounds().value.center.x, 10);
        // Each of these lacks one condition: the first is not chosen, the second is already bought
        // and the third has no spawn point. All three must keep their empty bounds.
        for (GameEntity idle : {unchosen, bought, unplaced}) {
            EXPECT_FALSE(idle.traderBuffButtonActive().value);
            EXPECT_EQ(idle.bounds().value, engine::Bounds{});
        }
    }
}

TEST(TraderPads, ALevelUpRechecksEveryPadAndAWonFlagResetsPadsAndPoints) {
    TradeWorld w;
    PadStand stand(w);
    GameEntity pad = stand.Pad(0, true, 0);
    GameEntity point = w.contexts->game.CreateEntity();
    point.isPointsForSpawnButtons(true);
    w.Frame();
    // Cleared by hand, so finding it set after the next frame shows that the change to level 2
    // raised it again.
    pad.isCheckerForUnlockingNewBuffs(false);
    w.profile.ReplaceUserDataPlayerLevel(2);
    w.Frame();
    EXPECT_TRUE(pad.isCheckerForUnlockingNewBuffs());

    w.contexts->game.CreateEntity().requestCapturedWinnerFlag(true);
    // Only the execute half of the frame runs here, because the reset requests are gone after the
    // clean-up.
    w.systems.Execute();
    EXPECT_TRUE(pad.requestSetDefaultState());
    EXPECT_TRUE(point.requestSetDefaultState());
    EXPECT_TRUE(stand.trader.requestSetDefaultState());
    w.systems.Cleanup();
    EXPECT_FALSE(pad.requestSetDefaultState()) << "a one-frame request";
}

// An arriving trader lays out the pads whose buff is still on sale, one on each of his spots; a pad paid in full is
// bought and raises its buff a level.
TEST(TraderPads, AnArrivingTraderLaysOutTheBuffsOnSaleAndAPaidPadRaisesItsBuff) {
    TradeWorld w;
    // The payment raises a level in this table, so it has to exist before a pad is paid.
    w.MakeTable();
    w.profile.ReplaceUserDataGameLevelNumber(1);
    w.profile.ReplaceVendorEnumList(
        {ButtonTypeName(ButtonType::Speed), ButtonTypeName(ButtonType::AoeAttack), ButtonTypeName(ButtonType::Aura)});
    PadStand stand(w);
    // Without the mark the trader counts as newly arrived, and the layout has to set it again, as
    // checked below.
    stand.trader.RemoveTraderPutBuffsForThisLevel();
    // All pads start unchosen and without a point, so the layout has to decide both. Three buffs
    // are on sale for two spots: the pads with index 0 and 1 get them, index 2 is not on sale and
    // index 3 comes too late.
    GameEntity speed = stand.Pad(0, false, -1);
    GameEntity bombs = stand.Pad(2, false, -1);
    GameEntity power = stand.Pad(1, false, -1);
    GameEntity aura = stand.Pad(3, false, -1);
    for (GameEntity pad : {speed, bombs, power, aura})
        pad.AddBuffPrice(3);
    w.Frame();

    // A set is used because the test does not fix which pad gets which spot. Two pads on one spot
    // would leave a single value and fail the comparison.
    std::set<float> spots;
    for (GameEntity pad : {speed, power}) {
        EXPECT_TRUE(pad.buffChoosenForButton().value);
        EXPECT_TRUE(pad.traderBuffButtonActive().value);
        spots.insert(pad.position().value.x);
    }
    EXPECT_EQ(spots, (std::set<float>{3, 6})) << "one pad on each spot";
    EXPECT_FALSE(bombs.buffChoosenForButton().value) << "its buff is not on sale";
    EXPECT_FALSE(aura.buffChoosenForButton().value) << "no spot is left for it";
    EXPECT_TRUE(stand.trader.traderPutBuffsForThisLevel().value);

    // The price is 3, so 2 is one short and buys nothing, and 3 is the exact amount that does.
    power.ReplaceCurrentCurrency(2);
    w.Frame();
    EXPECT_FALSE(power.buffPurchased().value);
    power.ReplaceCurrentCurrency(3);
    w.Frame();
    EXPECT_TRUE(power.buffPurchased().value);
    // The table began at 0 for this kind, so 1 means one raise. It also shows that pad index 1
    // stands for AoeAttack.
    EXPECT_EQ(vendor_payment::Entry(w.table, ButtonType::AoeAttack)->first, 1);
    // Counts only the requests for this kind, so a payment handled twice would give 2.
    int raises = 0;
    for (GameEntity request : Members(w.contexts->game, GameMatcher::RequestBuffLevelUp))
        raises += request.requestBuffLevelUp().value == ButtonType::AoeAttack ? 1 : 0;
    EXPECT_EQ(raises, 1) << "the hero gains the level once";
}

}  // namespace
}  // namespace trade_test
