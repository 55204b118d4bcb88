// The trader's presence and the advert buttons of its panel.
#include "engine/ecs/members.h"
#include "game/trade/panel/vendor_ui_hud_rules.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

// A trader is two entities, the figure and the zone around it, each with its own TraderActive
// flag. The tests read both flags because the rules have to move them together.
struct Trader {
    GameEntity trader;
    GameEntity zone;
};

// Both flags start as false, so a true seen later was written by the systems. The component has to
// be added here because the tests read traderActive() without first asking whether it is there.
Trader PlaceTrader(TradeWorld& w) {
    Trader t{w.contexts->game.CreateEntity(), w.contexts->game.CreateEntity()};
    t.trader.isTrader(true);
    t.trader.AddTraderActive(false);
    t.zone.isVendorActivateZone(true);
    t.zone.AddTraderActive(false);
    return t;
}

// Writes the enemy count and then runs one frame. Tests also call it with the count already held,
// as in 0 after 0, to run the trader rules again once the profile has changed.
void Enemies(TradeWorld& w, int alive) {
    w.contexts->game.currentGameEntity().ReplaceAliveEnemiesCount(alive);
    w.Frame();
}

TEST(Trader, ShowsWhenTheLastStageIsClearedAndHidesWhenEnemiesReturn) {
    struct Case {
        int levelNumber;
        bool lastStage;
        bool shown;
    };
    // The trader needs both the last stage and a level number above 0. {1, true} shows it, {1,
    // false} lacks the last stage, and {0, true} stays hidden because level 0 also asks for a
    // player level, which has its own test below.
    for (const Case c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
        TradeWorld w;
        w.profile.ReplaceUserDataGameLevelNumber(c.levelNumber);
        w.profile.ReplaceUserDataLastStageOfLevel(c.lastStage);
        Trader t = PlaceTrader(w);
        Enemies(w, 0);
        EXPECT_EQ(t.trader.traderActive().value, c.shown) << c.levelNumber << c.lastStage;
        EXPECT_EQ(t.zone.traderActive().value, c.shown) << c.levelNumber << c.lastStage;
        // In the first case this takes the trader from shown to hidden. In the other two it checks
        // that returning enemies do not bring out a trader that was hidden already.
        Enemies(w, 3);
        EXPECT_FALSE(t.trader.traderActive().value);
    }
}

TEST(Trader, LeavesForGoodOnceEverythingIsSold) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevelNumber(2);
    w.profile.ReplaceUserDataLastStageOfLevel(true);
    Trader t = PlaceTrader(w);
    Enemies(w, 0);
    ASSERT_TRUE(t.trader.traderActive().value);
    // An empty sale list means there is nothing left to sell. The next frame hides the trader and
    // marks both entities with isDontSpawnTraderOnSoldAllGoods.
    w.profile.ReplaceVendorEnumList({});
    Enemies(w, 0);
    EXPECT_FALSE(t.trader.traderActive().value);
    EXPECT_TRUE(t.trader.isDontSpawnTraderOnSoldAllGoods());
    EXPECT_TRUE(t.zone.isDontSpawnTraderOnSoldAllGoods());
    // Level number, last stage and enemy count are the same as when the trader was shown at the
    // start, so a trader that stays hidden shows that the sold-out state outranks the general
    // rule.
    Enemies(w, 0);
    EXPECT_FALSE(t.trader.traderActive().value) << "the general rule no longer shows it";
}

// The level number is left as the fixture sets it. The stage is the last one and no enemy is alive
// from the first frame on, so the player level is the one condition that changes between the two
// checks.
TEST(Trader, OnTheFirstLevelItComesAtPlayerLevelTwoAndAdvancesTheTutorial) {
    TradeWorld w;
    w.profile.ReplaceUserDataLastStageOfLevel(true);
    // The step starts at 2 and has to end at 3 after both frames, so showing the trader advances
    // the tutorial by exactly one.
    w.profile.AddTutorialCurrentStep(2);
    Trader t = PlaceTrader(w);
    Enemies(w, 0);
    EXPECT_FALSE(t.trader.traderActive().value);
    w.profile.ReplaceUserDataPlayerLevel(2);
    Enemies(w, 0);
    EXPECT_TRUE(t.trader.traderActive().value);
    EXPECT_TRUE(t.zone.traderActive().value);
    EXPECT_EQ(w.profile.tutorialCurrentStep().value, 3);
}

TEST(Trader, StandingInTheZoneRaisesTheEntryForOneFrame) {
    TradeWorld w;
    Trader t = PlaceTrader(w);
    t.zone.isPlayerInsideDetectionArea(true);
    bool raised = false;
    // The entry flag is gone by the end of the frame, so a check after Cleanup could not see it.
    // This system collects the flag as it is added and notes it in raised, a local that is
    // declared earlier and so outlives the reference kept here.
    struct Watch final : engine::ecs::ReactiveSystem<GameEntity> {
        Watch(GameContext& g, bool& r)
            : ReactiveSystem(g, GameMatcher::PlayerInsideVendorActivateZone.Added()), r_(r) {}
        void Execute(GameEntities) override { r_ = true; }
        bool& r_;
    } watch(w.contexts->game, raised);
    w.systems.Execute();
    // Watch's own Execute(GameEntities) hides the overload without arguments, so the call goes
    // through the interface. It has to stand between Execute and Cleanup, while the flag is still
    // up.
    static_cast<engine::ecs::IExecuteSystem&>(watch).Execute();
    w.systems.Cleanup();
    EXPECT_TRUE(raised);
    EXPECT_FALSE(t.zone.isPlayerInsideVendorActivateZone()) << "cleared at the end of the frame";
}

TEST(Trader, AnAdvertTapAsksOnceWhenReadyWaitsWhenNotAndIgnoresKindsWithoutAnAdvert) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(1);
    w.MakeTable();
    w.PanelLoaded({"Speed", "Magnet", "Aura"});
    w.Run(2);
    AnalyticEntity info = w.contexts->analytic.aDSAnalyticInformationRewardEntity();
    // Counts the rewarded advert requests anew at each call, so the same lambda serves before and
    // after a tap.
    auto adverts = [&w] {
        const auto out = Members(w.contexts->adv, AdvMatcher::AdvShowRewarded);
        return out.size();
    };
    UiEntity first = w.buttons[0];

    // Nothing loaded: the report goes out and the not-available count-down starts on the panel.
    first.requestTapToVendorReward(true);
    w.systems.Execute();
    // Without a loaded advert the tap still sends its report, but it must not create a request, or
    // the player would wait for an advert that cannot run.
    EXPECT_TRUE(w.panel.requestStartNotAvailableRewardTimer());
    EXPECT_TRUE(info.isADSStartSendAnalyticEvent());
    EXPECT_EQ(adverts(), 0u);
    w.systems.Cleanup();

    // Loaded: one request, the button waits and the panel blocks.
    w.panel.ReplaceUIRewardReady(true);
    first.requestTapToVendorReward(true);
    w.systems.Execute();
    EXPECT_EQ(adverts(), 1u);
    EXPECT_TRUE(first.isWaitAdvResult());
    EXPECT_TRUE(w.panel.uIVendorBuffButtonBlock().value);
    // The placement name follows the kind on the button. With the stored order Speed, Magnet, Aura
    // the first button holds Speed and the name is "vendor_movement"; the other branch keeps the
    // check valid if Magnet lands there.
    EXPECT_EQ(info.aDSPlacement().value,
              first.enumButton().value == ButtonType::Magnet ? "vendor_magnet" : "vendor_movement");
    w.systems.Cleanup();

    // The wait flag is lowered by hand, so finding it down after the next tap shows that the tap
    // did not raise it. The advert is still marked as ready from the step before.
    first.isWaitAdvResult(false);
    first.ReplaceEnumButton(ButtonType::Storage);
    first.requestTapToVendorReward(true);
    w.systems.Execute();
    EXPECT_FALSE(first.isWaitAdvResult()) << "storage has no advert";
    EXPECT_FALSE(info.isADSStartSendAnalyticEvent());
    w.systems.Cleanup();
}

TEST(Trader, AnyPaidOutVendorAdvertHidesEveryAdvertButton) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(1);
    w.MakeTable();
    w.PanelLoaded({"Speed", "Magnet", "Aura"});
    w.Run(2);
    // Without this check the test would also pass if the advert buttons had never been shown.
    for (UiEntity b : w.buttons)
        ASSERT_TRUE(b.showVendorRewardButton().value);
    // The request sits on an entity of its own and names no button, which is why it reaches all of
    // them.
    w.contexts->ui.CreateEntity().requestHideAllUIRewardButtons(true);
    w.Frame();
    for (UiEntity b : w.buttons)
        EXPECT_FALSE(b.showVendorRewardButton().value);
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

TEST(TraderPads, AFullyPaidPadFlashesTheMessageAndAStandingHeroGetsOneTickTimer) {
    TradeWorld w;
    w.systems.Add<UiTraderScreenSystems>(w.contexts->game, w.contexts->ui);
    UiEntity screen = w.contexts->ui.CreateEntity();
    screen.isUITraderScreen(true);
    screen.AddUITraderText("null");
    screen.AddUITraderScreenActive(false);
    GameEntity hero = w.contexts->game.CreateEntity();
    hero.isPlayer(true);
    GameEntity pad = w.contexts->game.CreateEntity();
    pad.isTraderBuffButton(true);
    pad.AddBuffPurchased(false);
    // The price of 3 is what the payments below are measured against: 1 and 2 leave the message
    // hidden, and 3 brings it up.
    pad.AddBuffPrice(3);
    pad.AddCurrentCurrency(0);

    pad.isPlayerInsideDetectionArea(true);
    w.Frame();
    ASSERT_TRUE(hero.hasTimerMoveCurrency());
    // A value chosen by the test makes a restart visible. Stepping out and in again raises a new
    // entry, and a timer started afresh would overwrite the 0.01.
    hero.ReplaceTimerMoveCurrency(0.01f);
    pad.isPlayerInsideDetectionArea(false);
    pad.isPlayerInsideDetectionArea(true);
    w.Frame();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, 0.01f) << "a running tick is left as it is";

    for (int paid : {1, 2}) {
        pad.ReplaceCurrentCurrency(paid);
        w.Frame();
        EXPECT_FALSE(screen.uITraderScreenActive().value) << paid;
    }
    pad.ReplaceCurrentCurrency(3);
    w.Frame();
    EXPECT_TRUE(screen.uITraderScreenActive().value);
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

TEST(VendorBuffList, ThePressOfItsCloseButtonFlipsTheListsShownState) {
    // This test builds its own contexts with two systems instead of a TradeWorld, so nothing else
    // can touch the list state. Each press is a new entity, followed by one Execute and one
    // Cleanup.
    Contexts contexts;
    engine::ecs::Systems systems;
    systems.Add<UnwrapUIvendorBuffsReactiveSystem>(contexts.game);
    systems.Add<GameCleanupSystems>(contexts.game);
    systems.Initialize();
    // With nothing holding the state a press changes nothing.
    contexts.game.CreateEntity().isClicklOnUnwrapUIvendorBuff(true);
    systems.Execute();
    systems.Cleanup();
    GameEntity list = contexts.game.CreateEntity();
    list.AddUnwrapUIVendorBuff(true);
    // The list starts as shown, so the first press gives false and the second true. Had the
    // earlier press without a list been kept and applied late, this order would be reversed.
    for (bool expected : {false, true}) {
        contexts.game.CreateEntity().isClicklOnUnwrapUIvendorBuff(true);
        systems.Execute();
        systems.Cleanup();
        EXPECT_EQ(list.unwrapUIVendorBuff().value, expected);
    }
    systems.TearDown();
}

}  // namespace
}  // namespace trade_test
