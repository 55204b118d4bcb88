// The shop's first rules: paying an entry in gems, the skin trader opening the shop, and its padlock.
#include "trade_fixture.h"

namespace trade_test {
namespace {

UiEntity GemSkin(TradeWorld& w, int price) {
    UiEntity e = w.contexts->ui.CreateEntity();
    e.isSkinBuffButton(true);
    e.AddBuffAvailable(false);
    e.AddBuffButtonPrice(price);
    e.AddSkinRewardCount(0);
    return e;
}

int GemRequests(TradeWorld& w) {
    std::vector<GameEntity> out;
    w.contexts->game.GetEntities(w.contexts->game.GetGroup(GameMatcher::HardCurrencyAmountChangeRequest), out);
    int total = 0;
    for (GameEntity e : out)
        total += e.hardCurrencyAmountChangeRequest().Value;
    return total;
}

TEST(Shop, AGemSkinIsRefusedWithOneGemTooFewAndPaidWithExactlyItsPrice) {
    TradeWorld w;
    w.profile.AddUserDataHardCurrency(29);
    UiEntity skin = GemSkin(w, 30);
    skin.AddBuyBonusBuff(30);
    w.Frame();
    EXPECT_EQ(skin.skinRewardCount().value, 0);
    EXPECT_EQ(GemRequests(w), 0) << "nothing is taken";

    w.profile.ReplaceUserDataHardCurrency(30);
    skin.AddBuyBonusBuff(30);
    w.Frame();
    EXPECT_EQ(skin.skinRewardCount().value, 30) << "the count meets the price, so the unlock rule takes it";
    EXPECT_EQ(GemRequests(w), -30);
}

TEST(Shop, StandingAtTheSkinTraderOpensTheShopAndEndsTheArrow) {
    TradeWorld w;
    UiEntity shop = w.contexts->ui.CreateEntity();
    shop.isSkinUiVendor(true);
    GameEntity trader = w.contexts->game.CreateEntity();
    trader.isSkinTrader(true);
    trader.isSkinTraderReadyToOpenForArrow(true);
    trader.isPlayerInsideDetectionArea(true);
    w.Frame();
    ASSERT_TRUE(shop.hasVendorUIActivity());
    EXPECT_TRUE(shop.vendorUIActivity().Value);
    EXPECT_FALSE(trader.isSkinTraderReadyToOpenForArrow());
}

TEST(Shop, ThePadlockShowsBetweenItsLevelsOnceTheFirstBuildingIsBought) {
    struct Case {
        int playerLevel;
        int levelNumber;
        bool bought;
        bool lock;
    };
    for (const Case c : {Case{3, 1, true, true}, Case{2, 1, true, false}, Case{4, 1, true, false},
                         Case{3, 0, true, false}, Case{3, 1, false, false}}) {
        TradeWorld w;
        w.profile.AddUserDataMaxPlayerLevelOnGameLevel(9);
        GameEntity building = w.contexts->game.CreateEntity();
        building.isBuild(true);
        building.isFirstBuild(true);
        building.AddBuildPurchased(c.bought);
        GameEntity point = w.contexts->game.CreateEntity();
        point.isSkinTrader(true);
        point.AddPlayerLevelForActive(4);
        point.AddBuildLevelForLockImage(3);
        point.AddSkinTraderLockShow(false);
        w.profile.ReplaceUserDataGameLevelNumber(c.levelNumber);
        w.profile.ReplaceUserDataPlayerLevel(c.playerLevel);
        w.Frame();
        EXPECT_EQ(point.skinTraderLockShow().value, c.lock) << c.playerLevel << " " << c.levelNumber << c.bought;
    }
}

}  // namespace
}  // namespace trade_test
