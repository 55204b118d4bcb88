// The vendor panel: the draw of the offered kinds, the payment coin by coin across a restart, the level rises
// bought or granted for an advert, and the wallet of a bonus level.
#include <set>

#include "engine/ecs/members.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

// Counts the level requests made for one kind so far. They pile up in this fixture from frame to
// frame, so two rises of the same kind give 2 and the tests can tell a missing request from a
// double one.
int LevelUps(TradeWorld& w, ButtonType kind) {
    const auto out = Members(w.contexts->game, GameMatcher::RequestBuffLevelUp);
    int n = 0;
    for (GameEntity e : out)
        n += e.requestBuffLevelUp().value == kind ? 1 : 0;
    return n;
}

// Returns the first button with the given kind, or a null entity when the draw left that kind out.
// With one kind on two buttons the second is not reported.
UiEntity ButtonOf(TradeWorld& w, ButtonType kind) {
    for (UiEntity b : w.buttons)
        if (b.hasEnumButton() && b.enumButton().value == kind)
            return b;
    return {};
}

TEST(VendorPanel, TheTutorialRowShowsMagnetThenSpeedThenAnotherDrawnKindWhileTheStoredListKeepsTheDraw) {
    TradeWorld w;
    w.MakeTable();
    w.PanelLoaded();
    w.Run(2);
    // The stored list holds the draw itself, whose order is not fixed. The buttons show something
    // else on this row: Magnet and Speed in fixed places, then the first drawn kind that is
    // neither of them.
    ASSERT_EQ(w.Offered().size(), 3u);
    for (const std::string& name : w.Offered())
        EXPECT_NE(name, "AoeAttack") << "not unlocked on the first row";
    // Speed, magnet and aura are the first row's kinds: the slot after the fixed two shows the aura, not a
    // second speed.
    EXPECT_EQ(w.Kinds(), (std::vector<ButtonType>{ButtonType::Magnet, ButtonType::Speed, ButtonType::Aura}));
}

TEST(VendorPanel, ATutorialSlotWithNoOtherDrawnKindLeftStaysEmpty) {
    // The fixture gets a fourth button here. Magnet and Speed take the first two and the first
    // Aura takes the third. The fourth finds nothing but kinds already on show, so it is hidden
    // and Aura is not repeated.
    TradeWorld w(SmallConfig(), 4);
    w.MakeTable();
    w.PanelLoaded({"Speed", "Aura", "Magnet", "Aura"});
    w.Run(1);
    EXPECT_EQ(w.Kinds()[2], ButtonType::Aura);
    EXPECT_TRUE(w.buttons[2].uiBuffButtonSetActive().value);
    EXPECT_FALSE(w.buttons[3].uiBuffButtonSetActive().value) << "the aura is on show already";
}

TEST(VendorPanel, TheFixedTutorialSlotsStopOnceTheLevelRowMovesOnEvenWithLevelNumberZero) {
    TradeWorld w;
    // The fixed slots depend on the level row and not on the level number, which is still 0. With
    // the row at 1 the buttons follow the stored order as it is.
    w.profile.ReplaceUserDataGameLevel(1);  // the second row of level 0
    w.MakeTable();
    w.PanelLoaded({"Aura", "Speed", "Magnet"});
    w.Run(1);
    EXPECT_EQ(w.Kinds(), (std::vector<ButtonType>{ButtonType::Aura, ButtonType::Speed, ButtonType::Magnet}));
}

TEST(VendorPanel, ASlotPastTheOfferedListIsHiddenOnEveryLevel) {
    for (int number : {0, 1, 2}) {
        TradeWorld w;
        w.profile.ReplaceUserDataGameLevel(3);
        w.profile.ReplaceUserDataGameLevelNumber(number);
        // With a single kind on sale the draw can offer just one name, so the second and third
        // button have nothing to show. The loop repeats this for level number 0 because that level
        // also has tutorial slots.
        w.profile.ReplaceVendorEnumList({"Aura"});
        w.MakeTable();
        w.PanelLoaded();
        w.Run(2);
        EXPECT_EQ(w.Offered(), (std::vector<std::string>{"Aura"})) << number;
        EXPECT_TRUE(w.buttons[0].uiBuffButtonSetActive().value) << number;
        EXPECT_FALSE(w.buttons[1].uiBuffButtonSetActive().value) << number;
        EXPECT_FALSE(w.buttons[2].uiBuffButtonSetActive().value) << number;
    }
}

TEST(VendorPanel, PartlyPaidKindsComeFirstInTheNextDraw) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(2);
    w.profile.ReplaceUserDataGameLevelNumber(1);
    // Each pair is the level and the gold already paid towards the next one. Aura with 4 and
    // Magnet with 2 are begun, so both have to lead the new list; the place of Speed after them is
    // not checked.
    w.MakeTable({{ButtonType::Aura, {0, 4}}, {ButtonType::Magnet, {0, 2}}});
    w.PanelLoaded({"Aura", "Magnet", "Speed"});
    w.Run(1);
    // The first run fills the buttons from the stored list. The new draw is requested after that,
    // since the partly paid kinds are read from what is loaded.
    w.panel.requestGenerateEnumArray(true);
    w.Run(2);
    const auto offered = w.Offered();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], "Aura");
    EXPECT_EQ(offered[1], "Magnet");
}

TEST(VendorPanel, AKindPartlyPaidOnTwoButtonsIsOfferedOnceInTheNextDraw) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(1);
    w.profile.ReplaceUserDataGameLevelNumber(1);
    // The amount is stored by kind, so both Speed buttons show the same 4 gold. Taking partly paid
    // kinds button by button would put Speed into the next list twice.
    w.MakeTable({{ButtonType::Speed, {0, 4}}});
    // A stored list that shows one kind on two buttons, both with the gold paid in.
    w.PanelLoaded({"Speed", "Speed", "Magnet"});
    w.Run(1);
    ASSERT_EQ(w.Kinds(), (std::vector<ButtonType>{ButtonType::Speed, ButtonType::Speed, ButtonType::Magnet}));
    w.panel.requestGenerateEnumArray(true);
    w.Run(2);
    const auto offered = w.Offered();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], "Speed");
    // A set drops repeated names, so three names in the set mean that all three offers differ.
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()).size(), 3u) << "no kind twice";
}

TEST(VendorPanel, SevenOfTenThenAfterARestartThreeMoreSellOutAndRaiseTheHeroOnce) {
    // Carries the table from the first world into the second and stands for the save. It is a
    // copy, because the table is gone when the inner scope ends.
    std::map<ButtonType, std::pair<int, int>> saved;
    {
        TradeWorld w;
        w.profile.ReplaceUserDataGameLevel(1);
        w.MakeTable();
        w.PanelLoaded({"Speed", "Magnet", "Aura"});
        w.Run(2);
        UiEntity speed = ButtonOf(w, ButtonType::Speed);
        ASSERT_FALSE(speed.null());
        ASSERT_EQ(speed.uiPriceBuff().value, 10);
        // The wallet holds less than the price of 10, so all 7 go in, the wallet ends at 0, and
        // the button stays on sale with 3 missing.
        w.CarryGold(7);
        speed.requestUIVendorBuffButtonPress(true);
        w.Frame();
        EXPECT_EQ(speed.uiBuffCurrentCurrency().value, 7);
        EXPECT_EQ(VendorBuffButtonView::PriceLabel(10, 7), "7/10");
        EXPECT_EQ(w.profile.userDataGold().value, 0);
        EXPECT_EQ(MemberCount(w.contexts->game, GameMatcher::StackedMoney), 0) << "seven coins leave the stack";
        EXPECT_TRUE(w.profile.purchasedFirstBuffFromVendor().value) << "any payment on level 0 sets it";
        EXPECT_FALSE(speed.uiBuffPurchased().value);
        EXPECT_EQ(LevelUps(w, ButtonType::Speed), 0);
        saved = w.table.uiBuffElements().value;
    }
    EXPECT_EQ(saved.at(ButtonType::Speed), (std::pair<int, int>{0, 7}));

    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(1);
    w.MakeTable(saved);
    w.PanelLoaded({"Speed", "Magnet", "Aura"});
    w.Run(2);
    UiEntity speed = ButtonOf(w, ButtonType::Speed);
    EXPECT_EQ(speed.uiBuffCurrentCurrency().value, 7);
    // The button takes the smaller of the gold held and the gold missing: 10 - 7 = 3 out of 5,
    // which leaves 2. The level goes from 0 to 1, the amount paid returns to 0, and the next price
    // is 20.
    w.CarryGold(5);
    speed.requestUIVendorBuffButtonPress(true);
    w.Run(2);
    EXPECT_EQ(w.profile.userDataGold().value, 2) << "only the missing three are taken";
    EXPECT_TRUE(speed.uiBuffPurchased().value) << "sold out";
    EXPECT_EQ(speed.uiBuffLevel().value, 1);
    EXPECT_EQ(speed.uiPriceBuff().value, 20);
    EXPECT_EQ(LevelUps(w, ButtonType::Speed), 1);
    EXPECT_EQ(w.table.uiBuffElements().value.at(ButtonType::Speed), (std::pair<int, int>{1, 0}));

    // The 2 gold left would fit into the next price of 20 as a partial payment. That they stay in
    // the wallet shows that it is the sold-out flag that stops the button.
    speed.requestUIVendorBuffButtonPress(true);
    w.Run(2);
    EXPECT_EQ(w.profile.userDataGold().value, 2) << "a sold-out button takes nothing";
}

TEST(VendorPanel, AnAdvertLevelRaisesTheHeroFreesTheAdvertButtonsAndSellsOutAtTheTop) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(1);
    w.MakeTable();
    w.PanelLoaded({"Speed", "Magnet", "Aura"});
    w.Run(2);
    UiEntity magnet = ButtonOf(w, ButtonType::Magnet);
    w.panel.ReplaceUIVendorBuffButtonBlock(true);  // an advert for it ran

    // A level from an advert goes past the gold payment but still has to raise the hero. It also
    // lifts the panel block, or the other advert buttons would stay blocked. Unlike a bought
    // level, it does not mark the button as sold out.
    magnet.isBuffElementLevelUpRequest(true);
    w.Run(2);
    EXPECT_EQ(magnet.uiBuffLevel().value, 1);
    EXPECT_EQ(LevelUps(w, ButtonType::Magnet), 1);
    EXPECT_FALSE(w.panel.uIVendorBuffButtonBlock().value);
    EXPECT_FALSE(magnet.uiBuffPurchased().value);

    // The second grant reaches level 2, the top for Magnet in this config. Now the button does
    // count as sold out, and the kind leaves the sale list, so later draws cannot offer it.
    magnet.isBuffElementLevelUpRequest(true);
    w.Run(2);
    EXPECT_EQ(magnet.uiBuffLevel().value, 2);
    EXPECT_EQ(LevelUps(w, ButtonType::Magnet), 2);
    EXPECT_TRUE(magnet.uiBuffPurchased().value) << "the top level takes no more gold";
    EXPECT_TRUE(magnet.uIVendorButtonMaxLevel().value);
    const auto& onSale = w.profile.vendorEnumList().value;
    EXPECT_EQ(std::count(onSale.begin(), onSale.end(), "Magnet"), 0);
}

TEST(VendorPanel, AnElytraLevelBoughtOrGrantedReachesTheElytraOnce) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(4);
    w.MakeTable();
    w.PanelLoaded({"Elytra", "Magnet", "Aura"});
    w.Run(2);
    UiEntity elytra = ButtonOf(w, ButtonType::Elytra);
    ASSERT_FALSE(elytra.null());
    elytra.isBuffElementLevelUpRequest(true);
    // Execute and Cleanup are called apart because ElytraLevelUp has to be counted between them.
    // It reads 1 both times, so the first is gone before the second comes, while the hero's
    // requests add up to 2.
    w.systems.Execute();
    EXPECT_EQ(MemberCount(w.contexts->game, GameMatcher::ElytraLevelUp), 1) << "granted for an advert";
    EXPECT_EQ(LevelUps(w, ButtonType::Elytra), 1);
    w.systems.Cleanup();

    // The granted level left the button on sale, so gold can buy the next one in the same visit.
    // Both ways have to end in the same request to the elytra.
    w.CarryGold(40);
    elytra.requestUIVendorBuffButtonPress(true);
    w.systems.Execute();
    EXPECT_EQ(MemberCount(w.contexts->game, GameMatcher::ElytraLevelUp), 1) << "bought with gold";
    EXPECT_EQ(LevelUps(w, ButtonType::Elytra), 2) << "one hero level for each";
    w.systems.Cleanup();
    EXPECT_EQ(elytra.uiBuffLevel().value, 2);
}

TEST(VendorPanel, ABonusLevelPaysFromItsOwnWalletAndMarksNoFirstPurchase) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(1);
    w.MakeTable();
    w.PanelLoaded({"Speed", "Magnet", "Aura"});
    w.Run(2);
    // On a bonus level the payment comes from this entity's gold. The amounts 4 and 9 differ so
    // that the test can see which wallet was used: 4 reaches the button and the 9 stay.
    GameEntity bonus = w.contexts->game.CreateEntity();
    bonus.isBonusLevelUserData(true);
    bonus.AddUserDataGold(4);
    w.profile.ReplaceUserDataLevelType(LevelType::Bonus);
    w.profile.ReplaceUserDataGold(9);
    UiEntity aura = ButtonOf(w, ButtonType::Aura);
    aura.requestUIVendorBuffButtonPress(true);
    w.Frame();
    EXPECT_EQ(bonus.userDataGold().value, 0);
    EXPECT_EQ(w.profile.userDataGold().value, 9);
    EXPECT_EQ(aura.uiBuffCurrentCurrency().value, 4);
    // The same kind of payment on a normal level 0 does set the first-purchase mark, even when it
    // is partial. Here neither the profile nor the bonus entity may get it.
    EXPECT_FALSE(w.profile.hasPurchasedFirstBuffFromVendor());
    EXPECT_FALSE(bonus.hasPurchasedFirstBuffFromVendor());
}

TEST(VendorPanel, VictoryMakesEveryButtonAvailableAgainAndDrawsANewList) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(4);
    w.profile.ReplaceUserDataGameLevelNumber(2);
    w.MakeTable();
    w.PanelLoaded({"Speed", "Magnet", "Aura"});
    w.Run(1);
    // The flags are set by hand, as if all three had been bought, so that victory has something to
    // reset.
    for (UiEntity b : w.buttons)
        b.ReplaceUiBuffPurchased(true);
    w.contexts->state.CreateEntity().transitionVictory(true);
    w.Run(2);
    for (UiEntity b : w.buttons) {
        EXPECT_FALSE(b.uiBuffPurchased().value);
        EXPECT_TRUE(b.showVendorRewardButton().value);
    }
    EXPECT_EQ(w.Offered().size(), 3u);
}

TEST(VendorPanel, AStoredNameNoLongerOnOfferLeavesTheSaleListAndIsDrawnAgain) {
    VendorConfig config = SmallConfig();
    TradeWorld w(config);
    w.profile.ReplaceUserDataGameLevel(4);
    // Storage is a valid kind name, but this config has no offer for it. It has to be dropped from
    // the sale list without changing the order of the rest, and from the drawn offers too.
    w.profile.ReplaceVendorEnumList({"Speed", "Storage", "Magnet"});
    w.MakeTable();
    w.PanelLoaded({"Speed", "Storage", "Magnet"});
    w.Run(3);
    EXPECT_EQ(w.profile.vendorEnumList().value, (std::vector<std::string>{"Speed", "Magnet"}));
    for (const std::string& name : w.Offered())
        EXPECT_NE(name, "Storage");
}

TEST(VendorPanel, ThePanelOpensInTheZoneOnlyWithNoEnemyAlive) {
    TradeWorld w;
    w.MakeTable();
    w.PanelLoaded();
    w.Run(2);
    GameEntity zone = w.contexts->game.CreateEntity();
    zone.isVendorActivateZone(true);
    w.contexts->game.currentGameEntity().AddAliveEnemiesCount(2);
    zone.isPlayerInsideDetectionArea(true);
    // Entering with two enemies alive must not even create the activity component, which is why
    // the test asks for its presence and not its value.
    w.Frame();
    EXPECT_FALSE(w.frame.hasVendorUIActivity());
    // The player has to leave and enter again, because the entry is what opens the panel. Removing
    // the enemies while the player stands in the zone is not what this test covers.
    zone.isPlayerInsideDetectionArea(false);
    w.contexts->game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    w.Frame();
    zone.isPlayerInsideDetectionArea(true);
    w.Frame();
    ASSERT_TRUE(w.frame.hasVendorUIActivity());
    EXPECT_TRUE(w.frame.vendorUIActivity().Value);
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

TEST(VendorReroll, AWatchedRerollOffersOnlyUnlockedKindsBelowTheTopThatWereNotOnShow) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(2);
    w.profile.ReplaceUserDataGameLevelNumber(2);  // AoeAttack unlocks at 3, Elytra stays locked
    // Four kinds are unlocked at this level: Speed, Magnet, Aura and AoeAttack. Speed and Magnet
    // are on show, and Magnet is also at its top, so a reroll has Aura and AoeAttack left to
    // offer.
    w.MakeTable({{ButtonType::Magnet, {2, 0}}, {ButtonType::Aura, {1, 5}}});  // Magnet is at its top
    w.PanelLoaded({"Speed", "Magnet", "Speed"});
    w.Run(1);
    EXPECT_TRUE(w.panel.upgradesRerollButtonState().value);

    // The request is set directly, which skips the advert and tests the draw that follows it.
    w.panel.isRequestRerollButtonUpgrades(true);
    w.Frame();
    const auto offered = w.Offered();
    // The order of the reroll is not fixed, so the names are compared as a set, and the next line
    // looks for Aura on either of the first two buttons.
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), (std::set<std::string>{"Aura", "AoeAttack"}));
    UiEntity aura = w.buttons[0].enumButton().value == ButtonType::Aura ? w.buttons[0] : w.buttons[1];
    // A rerolled button has to load the stored progress of its new kind, here level 1 with 5 gold
    // paid, and not keep that of the kind it replaced.
    EXPECT_EQ(aura.uiBuffLevel().value, 1);
    EXPECT_EQ(aura.uiBuffCurrentCurrency().value, 5);
    EXPECT_TRUE(aura.showVendorRewardButton().value);
    EXPECT_FALSE(w.buttons[2].uiBuffButtonSetActive().value) << "two candidates for three buttons";
}

TEST(VendorReroll, APressWithNoAdvertReadyAsksForNothing) {
    TradeWorld w;
    w.MakeTable();
    w.PanelLoaded();
    w.Run(2);
    // Nothing has marked an advert as ready, so the press must leave no trace: no waiting panel
    // and no report. A tap on a vendor button differs here, as it sends its report even without an
    // advert.
    w.panel.isButtonRerollUpgradesByAds(true);
    w.systems.Execute();
    EXPECT_FALSE(w.panel.isWaitAdvResult());
    EXPECT_FALSE(w.contexts->analytic.aDSAnalyticInformationRewardEntity().isADSStartSendAnalyticEvent());
    w.systems.Cleanup();
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

TEST(VendorPanel, ADamagedStoredNameHidesItsSlotAndIsDrawnAgainInsteadOfStoppingTheGame) {
    TradeWorld w;
    w.profile.ReplaceUserDataGameLevel(4);
    w.profile.ReplaceUserDataGameLevelNumber(2);
    w.MakeTable();
    // The second name matches no kind at all, unlike Storage above, which parses but is not
    // offered. The slot has to hide in the first frame without an exception, and the frames after
    // it replace the list with three names that parse.
    w.PanelLoaded({"Speed", "Sp33d", "Aura"});
    ASSERT_NO_THROW(w.Frame());
    EXPECT_FALSE(w.buttons[1].uiBuffButtonSetActive().value);
    w.Run(2);
    for (const std::string& name : w.Offered())
        EXPECT_TRUE(TryParseButtonType(name).has_value()) << name;
    EXPECT_EQ(w.Offered().size(), 3u);
}

}  // namespace
}  // namespace trade_test
