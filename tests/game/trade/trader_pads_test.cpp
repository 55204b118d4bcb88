// The trader's world pads in the trader's list: their placement on the spawn points, the level check, the potion's
// target and the reset when a stage is won, on a small stand of pads and points.
#include "core/common/detection_area.h"
#include "engine/scene/scene_object.h"
#include "game/trade/trader/trader_views.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

struct PadStand {
    explicit PadStand(TradeWorld& w) : w(w) {
        trader = w.contexts->game.CreateEntity();
        trader.isTrader(true);
        trader.AddTraderActive(true);
        trader.AddTraderPutBuffsForThisLevel(true);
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
    pad.isCheckerForUnlockingNewBuffs(false);
    w.profile.ReplaceUserDataPlayerLevel(2);
    w.Frame();
    EXPECT_TRUE(pad.isCheckerForUnlockingNewBuffs());

    w.contexts->game.CreateEntity().requestCapturedWinnerFlag(true);
    w.systems.Execute();
    EXPECT_TRUE(pad.requestSetDefaultState());
    EXPECT_TRUE(point.requestSetDefaultState());
    EXPECT_TRUE(stand.trader.requestSetDefaultState());
    w.systems.Cleanup();
    EXPECT_FALSE(pad.requestSetDefaultState()) << "a one-frame request";
}

}  // namespace
}  // namespace trade_test
