// Windows that slide over play: while one shows, the display keeps out of it, and once it has slid away it is back.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "finger.h"
#include "game/trade/shop/fast_offer_view.h"
#include "game/trade/shop/shop_views.h"
#include "root/driver_test_support.h"

namespace {

// A new player leaves the shop only after taking the tutorial animal: take it, as a finger would, and tap the way out.
void TakeTheTutorialAnimalAndLeave(playtest::Driver& driver) {
    const auto tab = finger::Tappable(driver, "SkinAnimalVendor/Tabs/TabAnimals");
    ASSERT_TRUE(tab) << "no finger reaches the animals' tab";
    ASSERT_TRUE(driver.Do("tap " + *tab)) << driver.failureText();
    driver.RunFrames(30);
    const engine::SceneObject* tiles = playtest::tour::Find(driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels");
    ASSERT_NE(tiles, nullptr);
    for (int i = 0; i < tiles->transform().childCount() && !finger::Tappable(driver, "SkinAnimalVendor/Exit"); ++i) {
        if (const auto at = driver.ScreenCentre(tiles->transform().child(i).object()))
            driver.TapAt(*at);
        driver.RunFrames(30);
        if (const auto take = finger::Tappable(driver, "SkinAnimalVendor/OpenButton")) {
            ASSERT_TRUE(driver.Do("tap " + *take)) << driver.failureText();
        }
        driver.RunFrames(30);
    }
    const auto exit = finger::Tappable(driver, "SkinAnimalVendor/Exit");
    ASSERT_TRUE(exit) << "the shop's way out never showed";
    ASSERT_TRUE(driver.Do("tap " + *exit)) << driver.failureText();
}

// The shop hides the display round its panel. A new player leaves it only after taking the tutorial animal; once
// the panel has slid away the display shows again, where a panel left active behind the screen's edge kept it
// hidden for the rest of the run.
TEST(WindowCovers, TheShopHidesTheDisplayAndGivesItBackOnceItHasSlidAway) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    engine::UiEventSystem& ui = driver.runtime()->ui();
    ASSERT_FALSE(ui.hudCovered()) << "in play the display shows";
    ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    EXPECT_TRUE(ui.hudCovered()) << "the display peeks out round the shop";

    TakeTheTutorialAnimalAndLeave(driver);
    if (testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(driver.Do("wait 2s")) << driver.failureText();
    EXPECT_FALSE(ui.hudCovered()) << "the display stays hidden after the shop slid away";
}

// On a screen wider than the shop's panel the display's side buttons stand beside it, hidden while it is open. They
// take no tap there: a tap where the bonus button stands once opened the bonus list over the open shop.
TEST(WindowCovers, NoHiddenButtonBesideTheOpenShopTakesATap) {
    for (const auto& [width, height] : {std::pair{720, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        playtest::Driver driver(playtest::RunSettings{.width = width, .height = height}, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
        const engine::SceneObject* bonus = playtest::tour::Find(driver, "BonusLevelEnterButton");
        ASSERT_TRUE(bonus != nullptr && finger::Tappable(driver, "BonusLevelEnterButton")) << "no bonus button in play";
        const auto where = driver.ScreenCentre(*bonus);
        ASSERT_TRUE(where);
        ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
        ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
        ASSERT_TRUE(driver.runtime()->ui().hudCovered());
        for (const std::string& path : driver.TappableButtons())
            EXPECT_NE(path.find("/SkinAnimalVendor/"), std::string::npos) << path << " takes taps beside the shop";
        driver.TapAt(*where);
        driver.RunFrames(30);
        EXPECT_FALSE(playtest::tour::Shown(driver, "BonusLevelListScreen/Panel"))
            << "the bonus list opened over the shop";
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// The trader's sheet sits low and leaves the rest of the display in use, so the player sees the coins he pays with;
// what it overlaps hides under it. On the first stage the hint to buy upgrades stood half under the sheet, and its
// end peeked out beside the sheet's left edge.
TEST(WindowCovers, TheTradersSheetHidesTheHintItOverlapsAndLeavesTheCoins) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 0, .heroLevel = 2, .gold = 60});
    playtest::campaign::CampaignBot bot(driver, {});
    ASSERT_TRUE(driver_test::PlayUntilTraderPanel(driver, bot))
        << "the bot never opened the trader's panel: " << bot.why();
    engine::UiEventSystem& ui = driver.runtime()->ui();
    ui.Layout(driver.runtime()->screenSize());
    const auto element = [&](const char* name) {
        const engine::SceneObject* object = playtest::tour::Find(driver, name);
        return object != nullptr && object->activeInHierarchy() ? object->GetBehaviour<engine::HudElement>() : nullptr;
    };
    const engine::HudElement* hint = element("HintLine");
    const engine::HudElement* gold = element("GoldRow");
    ASSERT_NE(hint, nullptr) << "the first stage's hint does not show at the trader";
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(ui.hudCovered()) << "the sheet hides the coins the player pays with";
    EXPECT_TRUE(ui.HiddenBesidePanel(*hint)) << "the hint peeks out beside the trader's sheet";
    EXPECT_FALSE(ui.HiddenBesidePanel(*gold));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The shop slides in from beyond the screen's edge and back out past it. On a screen held sideways the canvas is
// far wider than on a phone held upright: there the panel came in already more than half on the screen, and went
// only as far as that, then vanished in sight when its slide ended.
TEST(WindowCovers, TheShopComesAndGoesFromBeyondTheEdgeOfAWideScreen) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        playtest::Driver driver(playtest::RunSettings{.width = width, .height = height}, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
        const auto* view = driver.runtime()->world().FindBehaviour<SkinAnimalVendorView>(true);
        ASSERT_TRUE(view != nullptr && view->RectTransform && view->RectTransform->canvas() != nullptr);
        const engine::SceneObject* shop = &view->object();
        const engine::UiRect* sheet = view->RectTransform.get();
        const engine::Vec2 screen = sheet->canvas()->canvasSize();
        const auto onScreen = [&] { return engine::Overlaps(sheet->CanvasBounds(), {0.0f, 0.0f, screen.x, screen.y}); };

        ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
        driver.RunFrames(1);
        EXPECT_FALSE(onScreen()) << "the shop came in already on the screen";
        ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
        ASSERT_TRUE(onScreen());
        TakeTheTutorialAnimalAndLeave(driver);
        if (HasFatalFailure())
            return;
        bool lastSeenOnScreen = true;
        for (int frame = 0; frame < 180 && shop->activeSelf(); ++frame) {
            lastSeenOnScreen = onScreen();
            driver.RunFrames(1);
        }
        EXPECT_FALSE(shop->activeSelf()) << "the shop never went";
        EXPECT_FALSE(lastSeenOnScreen) << "the shop vanished while still on the screen";
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// The quick outfit offer a chest makes dims play and hides the display; closed as a player closes it, it slides away
// and goes, dim and cover with it, where an offer left active behind the screen's edge kept play dimmed.
TEST(WindowCovers, TheQuickOutfitOfferGoesWithItsCoverOnceItHasSlidAway) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"));
    engine::UiEventSystem& ui = driver.runtime()->ui();
    ASSERT_FALSE(ui.hudCovered()) << "in play the display shows";
    // What a chest's rule hands the offer when the chest opens.
    GameEntity object = driver.game()->contexts().game.CreateEntity();
    object.isObjectForChest(true);
    object.requestSkinNumberForFastOffer(true);
    ASSERT_TRUE(driver_test::Play(driver, "wait 60\nexpect Ui SkinFastOfferVendor VendorUIActivity.Value == true\n"));
    const auto* offer = driver.runtime()->world().FindBehaviour<SkinFastOfferView>(true);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->object().activeInHierarchy());
    EXPECT_TRUE(ui.hudCovered()) << "the display peeks out round the offer";

    ASSERT_TRUE(driver_test::Play(driver,
                                  "wait 210\ntap OfferClose\nwait 2s\n"
                                  "expect Ui SkinFastOfferVendor VendorUIActivity.Value == false\n"));
    EXPECT_FALSE(offer->object().activeSelf()) << "the offer stays behind the screen's edge";
    EXPECT_FALSE(ui.hudCovered()) << "the display stays hidden after the offer slid away";
}

}  // namespace
