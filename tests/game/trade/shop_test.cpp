// The shop's first rules: paying an entry in gems, the skin trader opening the shop, and its padlock.
#include "engine/ecs/members.h"
#include "game/trade/shop/shop_views.h"
#include "game/trade/shop/skin_shop_button.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

// The paid count starts at 0 and the button starts locked, so an unlock or a higher count seen
// later comes from the systems. No shop entity is made with it: the buy request goes straight onto
// the button instead of through a shop's index.
UiEntity GemSkin(TradeWorld& w, int price) {
    UiEntity e = w.contexts->ui.CreateEntity();
    e.isSkinBuffButton(true);
    e.AddBuffAvailable(false);
    e.AddBuffButtonPrice(price);
    e.AddSkinRewardCount(0);
    return e;
}

// Adds up the amounts rather than counting the requests. A spend is negative, so one payment of 30
// gems reads as -30, and a world with no requests gives 0. Callers read it after Frame(), so it
// relies on these requests outliving that frame's clean-up.
int GemRequests(TradeWorld& w) {
    const auto out = Members(w.contexts->game, GameMatcher::HardCurrencyAmountChangeRequest);
    int total = 0;
    for (GameEntity e : out)
        total += e.hardCurrencyAmountChangeRequest().Value;
    return total;
}

TEST(Shop, AGemSkinIsRefusedWithOneGemTooFewAndPaidWithExactlyItsPrice) {
    TradeWorld w;
    // The fixture's profile has gold but no gem balance, so a test that pays in gems adds the
    // component itself before replacing it.
    w.profile.AddUserDataHardCurrency(29);
    UiEntity skin = GemSkin(w, 30);
    skin.AddBuyBonusBuff(30);
    w.Frame();
    EXPECT_EQ(skin.skinRewardCount().value, 0);
    EXPECT_EQ(GemRequests(w), 0) << "nothing is taken";

    // One more gem makes 30 against a price of 30, so a rule that asked for more than the price
    // would fail here. The buy is asked for again, because topping up the balance alone is not a
    // purchase.
    w.profile.ReplaceUserDataHardCurrency(30);
    skin.AddBuyBonusBuff(30);
    w.Frame();
    EXPECT_EQ(skin.skinRewardCount().value, 30) << "the count meets the price, so the unlock rule takes it";
    // The total covers both attempts: 0 from the refused one and -30 from the paid one, so a
    // second charge would show as -60.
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
    // The shop was made without this component, so its presence is itself the result. ASSERT ends
    // the test here if it is missing, before the next line reads its value.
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
    // The first case is the one that locks: level 3 has reached the lock level 3 but not the
    // opening level 4. Each later case changes one input of it: level 2 is too low, level 4
    // already opens the trader, level number 0 is the first game level, and the last has no
    // building bought.
    for (const Case c : {Case{3, 1, true, true}, Case{2, 1, true, false}, Case{4, 1, true, false},
                         Case{3, 0, true, false}, Case{3, 1, false, false}}) {
        // A new world for each case keeps the padlock value and the levels of one case out of the
        // next.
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

namespace trade_test {
namespace {

// A shop with three skins: the free one, one for two adverts and one for 30 gems that adds speed.
struct SkinShop {
    // Takes a world made with start false, because the constructor calls Start() itself as its
    // last step. The skin offers, the shop, its buttons and the hero must all be in place before
    // that call.
    explicit SkinShop(TradeWorld& world) : w(world) {
        NewTexturePoint free, adverts, gems;
        free.BuffName = "Classic";
        adverts.BuffName = "Shadow";
        adverts.RewardPrice = 2;
        gems.BuffName = "Swift";
        gems.RewardPrice = 30;
        gems.SkinEffectType = SkinBuffButtonEffectType::Speed;
        // The position in this list is the skin's number everywhere else: 0 is Classic, 1 is
        // Shadow and 2 is Swift. The buttons, the selected and chosen indexes, the buy and apply
        // requests and the hero's skin number all use it, so reordering the offers changes what
        // the tests mean.
        w.skins.OfferPoints = {free, adverts, gems};
        // The bonus that the hero's speedUp is expected to show while skin 2 is worn.
        w.skins.Speed = 10;
        shop = w.contexts->ui.CreateEntity();
        shop.isSkinUiVendor(true);
        shop.AddUIDataKey("SkinVendor");
        shop.AddUIVendorOpening(UIVendorShopType::Skin);
        shop.AddSkinIndexSelected(0);
        shop.AddSkinIndexChosen(0);
        shop.AddUIRewardReady(true);
        shop.AddVendorChangeInteractableButton(true);
        // The shop starts closed. Tests that need it open call Open(), and the gift test depends
        // on it staying closed.
        shop.AddVendorUIActivity(false);
        // Buttons are made in offer order, so buttons[i] belongs to OfferPoints[i]. Button 0
        // starts chosen, available and unblocked, while the others start as the exact opposite,
        // which keeps one skin worn from the beginning.
        for (std::size_t i = 0; i < w.skins.OfferPoints.size(); ++i) {
            const NewTexturePoint& p = w.skins.OfferPoints[i];
            UiEntity b = w.contexts->ui.CreateEntity();
            b.isSkinBuffButton(true);
            b.AddUIDataKey(p.BuffName);
            b.AddSkinIsChosen(i == 0);
            b.AddBuffAvailable(i == 0);
            b.AddSkinIsBlocked(i != 0);
            b.AddBuffButtonPrice(p.RewardPrice);
            b.AddSkinBuffButtonEffect(p.SkinEffectType);
            // Derived from the effect, so the bonus flag and the effect type cannot disagree when
            // an offer is changed.
            b.isBuffButtonBonus(p.SkinEffectType != SkinBuffButtonEffectType::NoEffect);
            b.AddSkinRewardCount(0);
            buttons.push_back(b);
        }
        hero = w.contexts->game.CreateEntity();
        hero.isPlayer(true);
        hero.AddPlayerView({});
        hero.AddPlayerSkinNumber(0);
        hero.AddSpeedUp(0);
        // The shop's buttons stand as the panel built them; the list starts after.
        w.Start();
    }
    void Open() {
        shop.ReplaceVendorUIActivity(true);
        w.Frame();
    }
    void Select(int index) {
        shop.ReplaceSkinIndexSelected(index);
        w.Frame();
    }
    // Plays the part of one finished advert on the given button. After the two frames the callers
    // expect the count, and on the last grant also the unlock and the change of worn skin, to have
    // settled.
    void Grant(UiEntity b) {
        b.isBuffPurchasedForAdv(true);
        w.Run(2);
    }

    // Held by reference, so the world has to be declared before the SkinShop and outlive it.
    TradeWorld& w;
    UiEntity shop;
    std::vector<UiEntity> buttons;
    GameEntity hero;
};

TEST(SkinShopTab, ATwoAdvertSkinUnlocksOnTheSecondGrantAndIsWorn) {
    TradeWorld w(SmallConfig(), 3, false);
    SkinShop s(w);
    s.Open();
    s.Select(1);
    EXPECT_TRUE(s.shop.showLockedButton().value);
    s.shop.AddBuffBuy(1);
    // Execute and Cleanup are called apart instead of through Frame(), so that what the buy raises
    // is read before the clean-up runs.
    w.systems.Execute();
    EXPECT_TRUE(s.buttons[1].isWaitAdvResult());
    EXPECT_FALSE(s.shop.vendorChangeInteractableButton().value) << "the shop waits for the advert";
    EXPECT_EQ(w.contexts->analytic.aDSAnalyticInformationRewardEntity().aDSPlacement().value, "skin_vendor");
    w.systems.Cleanup();

    s.Grant(s.buttons[1]);
    // One grant of the two needed: the count moves to 1, but the skin stays locked and the hero
    // keeps skin 0.
    EXPECT_EQ(s.buttons[1].skinRewardCount().value, 1);
    EXPECT_FALSE(s.buttons[1].buffAvailable().value);
    EXPECT_EQ(s.hero.playerSkinNumber().value, 0);

    s.Grant(s.buttons[1]);
    EXPECT_TRUE(s.buttons[1].buffAvailable().value);
    EXPECT_TRUE(s.buttons[1].skinIsChosen().value);
    EXPECT_FALSE(s.buttons[0].skinIsChosen().value);
    EXPECT_EQ(s.shop.skinIndexChosen().value, 1);
    EXPECT_EQ(s.hero.playerSkinNumber().value, 1) << "worn at once";
    // Collected after both grants, so a single report also shows that the first, incomplete grant
    // reported nothing. The size is asserted because the next lines index the first element.
    const auto reports = Members(w.contexts->analytic, AnalyticMatcher::SkinUnlockAnalyticEvent);
    ASSERT_EQ(reports.size(), 1u);
    // The reported name is the skin's own name in lower case behind a prefix: "Shadow" becomes
    // "skin_shadow".
    EXPECT_EQ(reports[0].skiNnameAnalytic().value, "skin_shadow");
    EXPECT_EQ(reports[0].skinRarityAnalytic().value, "rare");
}

TEST(SkinShopTab, AGemSkinBoughtWithEnoughGemsIsWornWithItsBonus) {
    TradeWorld w(SmallConfig(), 3, false);
    SkinShop s(w);
    w.profile.AddUserDataHardCurrency(30);
    s.Open();
    s.Select(2);
    s.shop.AddBuffBuy(2);
    // By the end of the third frame the payment, the unlock and the wearing have all gone through.
    // The balance equals the price of 30 exactly.
    w.Run(3);
    EXPECT_TRUE(s.buttons[2].buffAvailable().value);
    EXPECT_EQ(s.hero.playerSkinNumber().value, 2);
    EXPECT_EQ(s.hero.speedUp().value, 10);
    // Wearing the free skin again takes the bonus off.
    s.shop.AddBuffApply(0);
    w.Run(2);
    EXPECT_EQ(s.hero.playerSkinNumber().value, 0);
    EXPECT_EQ(s.hero.speedUp().value, 0);
}

TEST(SkinShopTab, AGiftWithTheShopClosedUnlocksTheSkinAtOnceWithoutWearingIt) {
    TradeWorld w(SmallConfig(), 3, false);
    SkinShop s(w);
    // 100 is far past the price of 2, so the unlock has to accept any count that reaches the
    // price, not just an equal one.
    s.buttons[1].ReplaceSkinRewardCount(100);  // the reward track's gift
    w.Run(2);
    EXPECT_TRUE(s.buttons[1].buffAvailable().value);
    EXPECT_FALSE(s.buttons[1].skinIsChosen().value);
    EXPECT_EQ(s.hero.playerSkinNumber().value, 0);
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

TEST(SkinShopTab, TheSelectedSkinsGiftMarkGoesWhenTheAnimalTabOpens) {
    TradeWorld w(SmallConfig(), 3, false);
    SkinShop s(w);
    // Only this test changes tabs, so the animal index and the first-change flag are added here
    // and not in SkinShop.
    s.shop.AddAnimalIndexSelected(0);
    s.shop.AddUIVendorWasChangedFirstTime(false);
    s.buttons[1].isBuffGift(true);
    s.Open();
    s.Select(1);
    // The shop's own mark follows the selected button: button 1 carries the mark, so selecting it
    // marks the shop too.
    EXPECT_TRUE(s.shop.isBuffGift());
    s.shop.AddChangeVendor(UIVendorShopType::Animal);
    w.Run(2);
    EXPECT_EQ(s.shop.uIVendorOpening().value, UIVendorShopType::Animal);
    EXPECT_TRUE(s.shop.uIVendorWasChangedFirstTime().value);
    EXPECT_FALSE(s.shop.isBuffGift());
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

TEST(SkinShopButtonList, OpensTheShopOnRequestAndFollowsTheLevelAndTheEndOfAFight) {
    Contexts contexts;
    contexts.game.isStaticCurrentGame(true);
    // Only the button's system and the two clean-up lists run here, without the trader's list, so
    // the changes checked below come from that one system.
    engine::ecs::Systems systems;
    systems.Add<SkinShopButtonSystem>(contexts.game, contexts.ui);
    systems.Add<UiCleanupSystems>(contexts.ui);
    systems.Add<GameCleanupSystems>(contexts.game);
    systems.Initialize();
    auto frame = [&] {
        systems.Execute();
        systems.Cleanup();
    };
    UiEntity shop = contexts.ui.CreateEntity();
    shop.isSkinUiVendor(true);
    UiEntity button = contexts.ui.CreateEntity();
    button.AddPlayerLevelForActive(4);
    button.AddSetActive(false);
    button.AddActivityAfterAllEnemiesIsDead(false);
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);

    profile.AddUserDataPlayerLevel(3);
    frame();
    EXPECT_FALSE(button.setActive().value);
    button.AddSkinShopButton({});
    profile.ReplaceUserDataPlayerLevel(4);
    frame();
    EXPECT_TRUE(button.setActive().value);
    profile.ReplaceUserDataPlayerLevel(3);
    frame();
    EXPECT_FALSE(button.setActive().value);

    // The player level is still 3, below the required 4, so the button coming back on is due to
    // the enemy count reaching 0 and not to the level.
    contexts.game.currentGameEntity().AddAliveEnemiesCount(0);
    frame();
    EXPECT_TRUE(button.activityAfterAllEnemiesIsDead().value);
    EXPECT_TRUE(button.setActive().value);

    // The request sits on an entity of its own, and the system has to find the shop by its vendor
    // flag.
    contexts.ui.CreateEntity().AddSkinShopScreenActivityStatus(true);
    frame();
    ASSERT_TRUE(shop.hasVendorUIActivity());
    EXPECT_TRUE(shop.vendorUIActivity().Value);
    // TradeWorld does this in its destructor. Here the systems are made by hand, so the test ends
    // them itself while the contexts still exist.
    systems.TearDown();
}

}  // namespace
}  // namespace trade_test

// The offer panels print a skin's stat as its effect's name in capitals, and a skin with none as no effect.
TEST(SkinShopTab, ASkinsStatIsPrintedAsItsEffectsNameInCapitals) {
    const std::pair<SkinBuffButtonEffectType, const char*> cases[] = {
        {SkinBuffButtonEffectType::Speed, "SPEED"},
        {SkinBuffButtonEffectType::Health, "HEALTH"},
        {SkinBuffButtonEffectType::Attack, "ATTACK"},
        {SkinBuffButtonEffectType::NoEffect, "NOEFFECT"},
        {static_cast<SkinBuffButtonEffectType>(9), "NOEFFECT"},
    };
    // The last case is a number outside the named effects above it and must fall back to the same
    // text as no effect.
    for (const auto& [effect, printed] : cases)
        EXPECT_EQ(SkinEffectName(effect), printed) << static_cast<int>(effect);
}
