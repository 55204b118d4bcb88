// The shipped vendor config and the panel of the game scene: the tracks the hero reads are one value per level
// with a price each, and the panel made from the scene shows three buttons priced from the config.
#include <algorithm>

#include "core/app/app_run.h"
#include "core/views/view_registry.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "game/trade/panel/vendor_panel_views.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/trader/trader_views.h"
#include "game/trade/trader/vendor_config.h"
#include "root/app_test_support.h"

namespace {

using namespace app_test;

// Prices and values are parallel arrays with one entry for each level. If their lengths differed,
// some level would have a value without a price or a price without a value, so the sizes are
// compared before single entries are looked at.
TEST(VendorContent, TheShippedTracksAndOffersFitTheRulesTheirReadersApply) {
    auto app = HeadlessApp(FreshFolder("vendor-content"));
    app->Boot();
    ASSERT_TRUE(RunUntil(*app, [&] { return app->runtime().world().FindScene("Main") != nullptr; }));
    const VendorConfig& c = app->run().configs.GetConfig<VendorConfig>();

    EXPECT_EQ(c.PlayerSpeedOffer.SpeedRotate.size(), c.PlayerSpeedOffer.SpeedValue.size());
    EXPECT_EQ(c.PlayerSpeedOffer.Price.size(), c.PlayerSpeedOffer.SpeedValue.size());
    EXPECT_EQ(c.PlayerAuraOffer.Price.size(), c.PlayerAuraOffer.AuraValue.size());
    EXPECT_EQ(c.PlayerMagnetOffer.Price.size(), c.PlayerMagnetOffer.MagnetValue.size());
    EXPECT_EQ(c.PlayerAoeAttackOffer.Price.size(), c.PlayerAoeAttackOffer.AoeAttackValue.size());
    EXPECT_EQ(c.ElytraOffer.Price.size(), c.ElytraOffer.AmmoCount.size());
    EXPECT_EQ(c.PlayerAoeAttackOffer.AoeAttackValue.front(), 1);
    EXPECT_GT(c.CurrencyMoveTimer.TraderCurrencyMoveTimer, 0);
    // The top speed is the last entry of the speed track, so a track has to end with its highest
    // level.
    EXPECT_FLOAT_EQ(c.GetPlayeMaxSpeed(), c.PlayerSpeedOffer.SpeedValue.back());
    ASSERT_TRUE(c.CloseElementSprite);

    // Counts the offers that are open from level 1. There must be at least three, because the
    // panel in the game scene has three buttons to fill on a new profile.
    int atOne = 0;
    for (const BuffElementOffer& offer : c.BuffElementOffers) {
        EXPECT_GE(offer.Price.size(), 2u) << offer.BuffElementEffectName;
        EXPECT_LE(offer.BuffElementUnlockLevel, 4);
        EXPECT_TRUE(offer.BuffElementSprite) << offer.BuffElementEffectName;
        atOne += offer.BuffElementUnlockLevel == 1 ? 1 : 0;
    }
    EXPECT_GE(atOne, 3);
    ASSERT_NE(c.FindOffer(ButtonType::Elytra), nullptr);
    EXPECT_EQ(c.FindOffer(ButtonType::Elytra)->BuffElementUnlockLevel, 3);
    EXPECT_EQ(c.NextLevelPrice(ButtonType::Speed, 0), 10);
    // A level past the end of the track gets the last price instead of an index out of range:
    // level 0 costs 10, and level 99 costs the same as the top entry.
    EXPECT_EQ(c.NextLevelPrice(ButtonType::Speed, 99), c.FindOffer(ButtonType::Speed)->Price.back());

    // A new profile puts every offered kind on sale, in the config's order.
    ASSERT_TRUE(RunUntil(
        *app,
        [&] {
            // The profile entity does not exist until the game has made it, so the null check has
            // to come before the question about its sale list.
            GameEntity p = app->contexts().game.userDataEntity();
            return !p.null() && p.hasVendorEnumList();
        },
        600));
    GameEntity profile = app->contexts().game.userDataEntity();
    EXPECT_EQ(profile.vendorEnumList().value.size(), c.BuffElementOffers.size());
    EXPECT_EQ(profile.vendorEnumList().value.front(), "Speed");
}

TEST(VendorContent, ThePanelOfTheGameSceneMakesThreePricedButtonsAndSlidesIn) {
    auto app = HeadlessApp(FreshFolder("vendor-panel-scene"));
    app->Boot();
    ASSERT_TRUE(RunUntil(*app, [&] { return app->runtime().world().FindScene("Main") != nullptr; }));
    // The panel is looked up before the frames run and checked for its link after them, since the
    // link to its entity is made by the interface root during those frames.
    auto* frame = app->runtime().world().FindBehaviour<VendorUIView>(true);
    ASSERT_NE(frame, nullptr);
    // The interface root binds its elements at start.
    for (int i = 0; i < 5; ++i)
        app->RunFrame();
    ASSERT_TRUE(frame->linked());
    UiEntity entity = frame->uiEntity();

    std::vector<VendorBuffButtonView*> buttons;
    app->runtime().world().FindBehaviours<VendorBuffButtonView>(buttons, true);
    ASSERT_EQ(buttons.size(), 3u);
    // The labels are compared with the entity's own values, so a new price in the config does not
    // break the test. An unpaid button shows the bare price. The panel's data counts levels from 0
    // while the label counts from 1, hence "Lvl 1" for a kind nobody has bought.
    for (VendorBuffButtonView* b : buttons) {
        ASSERT_TRUE(b->linked());
        UiEntity e = b->uiEntity();
        ASSERT_TRUE(e.hasEnumButton());
        EXPECT_EQ(b->PriceText->text, std::to_string(e.uiPriceBuff().value));
        EXPECT_EQ(b->LvlText->text, "Lvl 1");
    }
    // Activation starts a slide, not a jump, so the position is read after 90 frames and compared
    // with a tolerance of one unit. The list of moving parts is checked for being empty before its
    // front is used.
    entity.ReplaceVendorUIActivity(true);
    for (int i = 0; i < 90; ++i)
        app->RunFrame();
    EXPECT_TRUE(frame->object().activeSelf());
    ASSERT_FALSE(frame->RectTransforms.empty());
    EXPECT_NEAR(frame->RectTransforms.front()->anchoredPosition().x, 0.0f, 1.0f);
}

// The rules apply in a fixed order. An effect wins over the gift mark, so the first case is
// "hard_currency" although it is a gift. The gift mark comes next. What is left is paid with
// adverts and graded by price: 1 is "ordinary", 2 is "rare" and 3 is "error".
TEST(SkinTable, RarityAndUnlockFollowTheEffectTheGiftAndTheAdvertCount) {
    struct Case {
        SkinBuffButtonEffectType effect;
        bool gift;
        int price;
        const char* rarity;
        const char* unlock;
    };
    using E = SkinBuffButtonEffectType;
    for (const Case& c :
         {Case{E::Speed, true, 40, "epic", "hard_currency"}, Case{E::NoEffect, true, 100, "epic", "battle_pass_gift"},
          Case{E::NoEffect, false, 1, "ordinary", "specific_ads"}, Case{E::NoEffect, false, 2, "rare", "specific_ads"},
          Case{E::NoEffect, false, 3, "error", "specific_ads"}}) {
        NewTexturePoint entry;
        entry.SkinEffectType = c.effect;
        entry.IsGiftSkin = c.gift;
        entry.RewardPrice = c.price;
        EXPECT_EQ(NewSkinConfig::GetSkinRarity(entry), c.rarity) << c.price;
        EXPECT_EQ(NewSkinConfig::GetUnlockType(entry), c.unlock) << c.price;
    }
}

TEST(SkinTable, TheShippedSkinsStartFreeAndHaveUniqueKeys) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("skin-content"));
    app->Boot();
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return app->runtime().world().FindScene("Main") != nullptr; }));
    const NewSkinConfig& c = app->run().configs.GetConfig<NewSkinConfig>();
    ASSERT_EQ(c.OfferPoints.size(), 10u);
    // The first skin costs nothing, so a new player has one to wear.
    EXPECT_EQ(c.OfferPoints.front().RewardPrice, 0);
    std::vector<std::string> keys;
    int gifts = 0, gems = 0;
    for (const NewTexturePoint& p : c.OfferPoints) {
        EXPECT_FALSE(p.BuffName.empty());
        EXPECT_TRUE(p.IconBuffImage) << p.BuffName;
        keys.push_back(p.BuffName);
        gifts += p.IsGiftSkin ? 1 : 0;
        // Counts skins with an effect, the ones the rule above unlocks for hard currency. An entry
        // that is both a gift and has an effect adds to both counters.
        gems += p.SkinEffectType != SkinBuffButtonEffectType::NoEffect ? 1 : 0;
    }
    // Sorting puts equal names next to each other, which adjacent_find needs in order to find a
    // duplicate.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(gifts, 4);
    EXPECT_EQ(gems, 3);
    EXPECT_EQ(c.EffectImages.size(), 3u);
}

using namespace app_test;

// The game scene's vendor panel once the interface root has bound it and it has settled.
VendorUIView* BindPanel(Application& app) {
    for (int i = 0; i < 5; ++i)
        app.RunFrame();
    auto* frame = app.runtime().world().FindBehaviour<VendorUIView>(true);
    return frame != nullptr && frame->linked() ? frame : nullptr;
}

// Finds the button by its kind, because its place in the row depends on the draw. It asks for
// hasEnumButton first, since a button may have no kind yet, and returns a null entity when Speed
// is not on show. Callers have to check for that.
UiEntity SpeedButton(Application& app) {
    std::vector<VendorBuffButtonView*> buttons;
    app.runtime().world().FindBehaviours<VendorBuffButtonView>(buttons, true);
    for (VendorBuffButtonView* b : buttons)
        if (b->uiEntity().hasEnumButton() && b->uiEntity().enumButton().value == ButtonType::Speed)
            return b->uiEntity();
    return {};
}

TEST(VendorContent, GoldPaidTowardsABuffIsStillThereAfterARestart) {
    auto data = FreshFolder("vendor-restart");
    {
        // The first application lives in an inner scope and is destroyed before the second one
        // opens the same folder. The second can therefore know the payment only from what was
        // stored there.
        auto app = HeadlessApp(data);
        app->Boot();
        ASSERT_TRUE(RunUntil(*app, [&] { return app->runtime().world().FindScene("Main") != nullptr; }));
        ASSERT_NE(BindPanel(*app), nullptr);
        UiEntity speed = SpeedButton(*app);
        ASSERT_FALSE(speed.null());
        // 7 gold is less than the price of 10, so the whole amount goes into the button and no
        // level is gained. That leaves a partial payment to carry over the restart.
        app->contexts().game.userDataEntity().ReplaceUserDataGold(7);
        speed.requestUIVendorBuffButtonPress(true);
        for (int i = 0; i < 3; ++i)
            app->RunFrame();
        ASSERT_EQ(speed.uiBuffCurrentCurrency().value, 7);
    }
    auto app = HeadlessApp(data);
    app->Boot();
    ASSERT_TRUE(RunUntil(*app, [&] { return app->runtime().world().FindScene("Main") != nullptr; }));
    ASSERT_NE(BindPanel(*app), nullptr);
    // The entity has to be looked up again, as the earlier handle belonged to the application that
    // is gone.
    UiEntity speed = SpeedButton(*app);
    ASSERT_FALSE(speed.null());
    EXPECT_EQ(speed.uiBuffCurrentCurrency().value, 7);
    std::vector<VendorBuffButtonView*> buttons;
    app->runtime().world().FindBehaviours<VendorBuffButtonView>(buttons, true);
    // The label has to follow the restored amount as well: 7 paid of 10 reads "7/10", not the bare
    // price.
    for (VendorBuffButtonView* b : buttons) {
        if (b->uiEntity() == speed) {
            EXPECT_EQ(b->PriceText->text, "7/10");
        }
    }
}

TEST(VendorContent, TheTraderMessageOfTheGameSceneShowsItsTextWhenActivated) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("trader-message"));
    app->Boot();
    ASSERT_TRUE(app_test::RunUntil(*app, [&] { return app->runtime().world().FindScene("Main") != nullptr; }));
    auto* screen = app->runtime().world().FindBehaviour<UITraderMessageScreen>(true);
    ASSERT_NE(screen, nullptr);
    // The in-game screen binds it when it starts; the text here is the test's own.
    app->RunFrame();
    ASSERT_TRUE(screen->linked());
    UiEntity e = screen->uiEntity();
    ASSERT_TRUE(e.isUITraderScreen());
    e.ReplaceUITraderText("Come back soon!");
    app->RunFrame();
    // The text is set while the screen is still hidden, and setting it must not show the screen.
    // That is left to the activation flag below.
    EXPECT_FALSE(screen->object().activeInHierarchy());
    e.ReplaceUITraderScreenActive(true);
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    EXPECT_TRUE(screen->object().activeSelf());
    EXPECT_EQ(screen->TraderMessage->text, "Come back soon!");
    // The message fades in, so being active is not enough: after 30 frames the text has to be more
    // than half opaque.
    EXPECT_GT(screen->TraderMessage->color.a, 0.5f);
}

}  // namespace
