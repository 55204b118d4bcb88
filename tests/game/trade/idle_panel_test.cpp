// The vendor panel's older rules, which no list of the game builds: the bonus level's draw from fixed lists, its
// filling of the buttons from the hero's tracks, and the coin-a-tick payment.
#include "game/trade/panel/idle_panel_systems.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

// The tests set up the panel, its buttons and the hero's table of tracks, raise a request or a
// timer and read the buttons back. The draw writes a list of names to the panel, and the filling
// step turns such a list into buttons, one name for each button in order. Payment then moves gold
// from the hero to a button and records it in the table. A track's price list is indexed by level,
// so its length also sets the highest level.
VendorConfig TrackConfig() {
    VendorConfig config = SmallConfig();
    config.PlayerSpeedOffer.Price = {0, 5, 9};
    config.PlayerAuraOffer.Price = {0, 6, 11, 17};
    config.PlayerAuraOffer.PlayerAuraEffectName = "Aura track";
    config.PlayerAoeAttackOffer.Price = {0, 7};
    return config;
}

// Only the older rules run, so nothing else re-prices the buttons.
struct IdleWorld : TradeWorld {
    explicit IdleWorld(VendorConfig vendor = TrackConfig()) : TradeWorld(std::move(vendor), 3, false) {
        // The base class has taken the vendor config by move, so the systems are given the base's
        // own copy. The cleanup lists are added after the rules, so the rules run first.
        systems.Add<IdleVendorPanelSystems>(*contexts, this->config, random, clock);
        systems.Add<GameCleanupSystems>(contexts->game);
        systems.Add<UiCleanupSystems>(contexts->ui);
        systems.Initialize();
    }
    void Tick(float seconds) {
        clock.BeginFrame(seconds);
        Frame();
    }
};

TEST(IdleVendorPanel, TheBonusDrawTakesTheRowsFixedKindsThatAreStillSold) {
    struct Case {
        int bonusRow;
        bool elytraSold;
        std::vector<std::string> allowed;
        std::size_t count;
    };
    // The last two cases share row 9. When the elytra is not sold, its place is not filled by
    // another kind and the draw is one name shorter.
    const std::vector<Case> cases = {
        {0, true, {"Speed", "Magnet", "Aura"}, 3},
        {1, true, {"Speed", "Aura", "AoeAttack"}, 3},
        {9, true, {"Aura", "AoeAttack", "Elytra"}, 3},
        {9, false, {"Aura", "AoeAttack"}, 2},
    };
    for (const Case& c : cases) {
        VendorConfig config = TrackConfig();
        // This relies on the elytra being the last entry of BuffElementOffers.
        if (!c.elytraSold)
            config.BuffElementOffers.pop_back();
        IdleWorld w(config);
        w.profile.AddUserDataBonusLevel(c.bonusRow);
        w.panel.requestGenerateBonusEnumArray(true);
        w.Frame();
        const auto drawn = w.panel.uiBonusEnumAlreadyGenerated().value;
        ASSERT_EQ(drawn.size(), c.count) << c.bonusRow;
        // The order of the draw is random, so it is not checked. The right size, allowed names and
        // no repeats together prove that the whole set was drawn.
        for (const std::string& name : drawn) {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), name), c.allowed.end()) << name;
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), name), 1) << name;
        }
    }
}

TEST(IdleVendorPanel, BonusButtonsShowTheHerosTracksAndHideWhatNoTrackSells) {
    IdleWorld w;
    // The pair is the level and the gold already paid in: level 1 with 3 gold. The next level's
    // price is then entry 2 of {0, 6, 11, 17}, which is 11, and four entries make 3 the highest
    // level.
    w.MakeTable({{ButtonType::Aura, {1, 3}}});
    w.panel.ReplaceUiBonusEnumAlreadyGenerated({"Aura", "Storage"});
    w.panel.requestChoseBonusButtons(true);
    w.Frame();

    UiEntity aura = w.buttons[0];
    EXPECT_TRUE(aura.uiBuffButtonSetActive().value);
    EXPECT_EQ(aura.enumButton().value, ButtonType::Aura);
    EXPECT_EQ(aura.uiBuffName().value, "Aura track");
    EXPECT_EQ(aura.uiBuffLevel().value, 1);
    EXPECT_EQ(aura.uiBuffCurrentCurrency().value, 3) << "the table's paid-in gold";
    EXPECT_EQ(aura.uiPriceBuff().value, 11) << "the track's price of the next level";
    EXPECT_EQ(aura.uiBuffMaxLevel().value, 3);
    EXPECT_FALSE(aura.uiBuffPurchased().value);
    EXPECT_FALSE(w.buttons[1].uiBuffButtonSetActive().value) << "storage has no track";
    EXPECT_FALSE(w.buttons[2].uiBuffButtonSetActive().value) << "past the list";
}

TEST(IdleVendorPanel, ATickThatRunsOutPaysOneCoinAndAnEmptyWalletPaysNone) {
    IdleWorld w;
    w.MakeTable();
    UiEntity button = w.buttons[0];
    button.AddEnumButton(ButtonType::Speed);
    button.AddUiPriceBuff(10);
    button.AddUiBuffCurrentCurrency(0);
    button.AddUiBuffPurchased(false);
    // The wallet holds a single coin, so the first tick can pay and the second finds nothing.
    w.CarryGold(1);

    // The first tick leaves 0.05 of the 0.15 seconds and pays nothing. The second, of 0.1, runs
    // the timer out and pays one coin.
    button.AddUITimerForMoneyDeacrease(0.15f);
    w.Tick(0.1f);
    EXPECT_NEAR(button.uITimerForMoneyDeacrease().value, 0.05f, 1e-5f);
    EXPECT_EQ(button.uiBuffCurrentCurrency().value, 0);
    w.clock.BeginFrame(0.1f);
    w.systems.Execute();
    EXPECT_FALSE(button.hasUITimerForMoneyDeacrease());
    EXPECT_EQ(button.uiBuffCurrentCurrency().value, 1);
    EXPECT_TRUE(button.isUITimeStart()) << "the mark that a coin went";
    EXPECT_TRUE(button.isUiSpendGold());
    w.systems.Cleanup();
    EXPECT_EQ(w.profile.userDataGold().value, 0);
    EXPECT_EQ(MemberCount(w.contexts->game, GameMatcher::StackedMoney), 0) << "the coin left the hero's stack";
    // The level stays 0, as one coin does not reach the price of 10, and the paid-in gold becomes
    // 1.
    EXPECT_EQ(w.table.uiBuffElements().value.at(ButtonType::Speed), (std::pair<int, int>{0, 1}));

    // The timer that ran out was removed, so it can be added again. This time it runs out on an
    // empty wallet: the paid amount stays at 1 and no mark is set.
    button.AddUITimerForMoneyDeacrease(0.05f);
    w.clock.BeginFrame(0.1f);
    w.systems.Execute();
    EXPECT_EQ(button.uiBuffCurrentCurrency().value, 1);
    EXPECT_FALSE(button.isUITimeStart());
    w.systems.Cleanup();
}

}  // namespace
}  // namespace trade_test
