// The shop in the shipped game: opened by a touch on its HUD button, skins paid with adverts and gems and worn.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>

#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/portrait_sprites.h"
#include "engine/ui/ui_image.h"
#include "game/player/view/player_view.h"
#include "game/trade/shop/animal_offer_views.h"
#include "root/driver_test_support.h"

namespace {

using driver_test::Play;

playtest::RunSettings Settings() {
    playtest::RunSettings settings;
    // A developer who wants to look at the panel names a folder for its pictures.
    if (const char* shots = std::getenv("SHOP_SHOTS"))
        settings.shotsFolder = shots;
    return settings;
}

TEST(ShopScenario, TheShopOpensByTouchAndSkinsPaidWithAdvertsOrGemsAreWorn) {
    playtest::Driver driver(Settings(), driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    // The shop's button shows from player level 4 on.
    GameEntity profile = driver.game()->contexts().game.userDataEntity();
    ASSERT_FALSE(profile.null());
    profile.ReplaceUserDataPlayerLevel(4);
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "shop_open.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "shop_skin_by_adverts.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();

    // A gem skin: refused with one gem too few, bought with exactly its price, worn with its bonus.
    profile.ReplaceUserDataHardCurrency(29);
    ASSERT_TRUE(Play(driver,
                     "tap OfferSwift\nwait 10\ntap LockedButtons\nwait 30\n"
                     "expect Game Player PlayerSkinNumber.value == 9\n"
                     "expect Game UserData UserDataHardCurrency.value == 29\n"));
    profile.ReplaceUserDataHardCurrency(30);
    ASSERT_TRUE(Play(driver,
                     "tap LockedButtons\nwait 30\nexpect Game Player PlayerSkinNumber.value == 5\n"
                     "expect Game UserData UserDataHardCurrency.value == 0\n"
                     "expect Game Player SpeedUp.value == 10\n"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();

    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "shop_tutor_animal.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();

    // The chosen companion follows the hero.
    GameContext& game = driver.game()->contexts().game;
    const auto animals = Members(game, GameMatcher::Animal);
    int active = 0;
    for (GameEntity a : animals)
        if (a.hasActivateAnimal() && a.activateAnimal().value) {
            ++active;
            EXPECT_EQ(a.animalName().value, "Chicken1");
            EXPECT_TRUE(a.transform().value->object().activeInHierarchy());
        }
    EXPECT_EQ(active, 1);

    // The companion falls: the revival offer stops the game, offers its refusal after three seconds, and a
    // refusal lets the game run again with the companion spent.
    for (GameEntity a : animals)
        if (a.hasActivateAnimal() && a.activateAnimal().value)
            a.isAlive(false);
    ASSERT_TRUE(Play(driver,
                     "wait 240\nshot revival\nexpect Ui AnimalResurrectionWindow SetActive.value == true\n"
                     "wait 200\nshot revival_refusable\ntap Reject\nwait 30\n"
                     "expect Ui AnimalResurrectionWindow SetActive.value == false\n"
                     "expect Ui SkinUiVendor AnimalIndexChosen.value == 0\n"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    UiContext& ui = driver.game()->contexts().ui;
    const auto stoppers = Members(ui, UiMatcher::TimeStopper);
    EXPECT_TRUE(stoppers.empty()) << "the game runs again";
    // The offer showed the fallen companion's portrait, the one its shop tile shows.
    engine::World& world = driver.game()->runtime().world();
    auto* revival = world.FindBehaviour<UIAnimalResurrectionView>(true);
    ASSERT_TRUE(revival != nullptr && revival->animalImage);
    EXPECT_EQ(revival->animalImage->sprite.get(),
              world.service<engine::PortraitSprites>().FromSpriteName("portrait:animal_chicken"));

    // The hero in the level wears the skin's pieces.
    auto* hero = driver.game()->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_FALSE(hero->textureHeadParts.empty());
    engine::SceneTransform& head = *hero->textureHeadParts[0];
    ASSERT_GT(head.childCount(), 0);
    EXPECT_EQ(head.child(0).object().name(), "skin_swift_head");
}

// The camp places the skin trader's stall. On a new install's first level it stays hidden and its empty spot
// opens nothing; from level number 1 on, a strong enough hero who walks into it opens the shop.
TEST(ShopScenario, TheCampsSkinTradersStallOpensTheShop) {
    playtest::Driver driver(Settings(), driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "wait 4s\ntap PlayButton\nwait 2s\n"));
    auto stall = [&driver] {
        GameContext& game = driver.game()->contexts().game;
        const auto traders = Members(game, GameMatcher::SkinTrader);
        return traders.size() == 1 ? traders.front() : GameEntity{};
    };
    ASSERT_FALSE(stall().null()) << "the camp places one skin trader";
    EXPECT_FALSE(stall().transform().value->object().activeSelf());
    EXPECT_EQ(stall().bounds().value.size(), engine::Vec3(0));

    driver_test::RestartOnRow(driver, {.row = 4, .heroLevel = 5});
    if (HasFatalFailure())
        return;
    GameEntity trader = stall();
    ASSERT_FALSE(trader.null());
    EXPECT_TRUE(trader.transform().value->object().activeSelf());
    const engine::Vec3 at = trader.bounds().value.center;
    ASSERT_GT(trader.bounds().value.size().x, 0) << "the stall stands but opens nothing";
    ASSERT_TRUE(
        Play(driver, fmt::format("shot skin_trader\nsteer {} 0 {} 0.4\nwait 1s\nwait 90\nshot skin_trader_open\n"
                                 "expect Ui SkinUiVendor VendorUIActivity.Value == true\n",
                                 at.x, at.z)));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// A chest's skin object offers a locked skin while the game waits; after three seconds of real time the close
// control shows and closing lets the game run again.
TEST(ShopScenario, TheFastSkinOfferPausesTheGameUntilItIsClosed) {
    playtest::Driver driver(Settings(), driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"));
    GameContext& game = driver.game()->contexts().game;
    GameEntity object = game.CreateEntity();
    object.isObjectForChest(true);
    object.requestSkinNumberForFastOffer(true);
    UiContext& ui = driver.game()->contexts().ui;
    auto stopped = [&ui] {
        const auto stoppers = Members(ui, UiMatcher::TimeStopper);
        return !stoppers.empty();
    };
    ASSERT_TRUE(Play(driver,
                     "wait 60\nshot fast_offer\n"
                     "expect Ui SkinFastOfferVendor VendorUIActivity.Value == true\n"));
    EXPECT_TRUE(stopped()) << "the game waits while the offer shows";
    ASSERT_TRUE(Play(driver,
                     "wait 10\n"
                     "expect Ui SkinFastOfferVendor VendorUIActivity.Value == true\n"
                     "wait 200\nshot fast_offer_closable\ntap OfferClose\nwait 90\n"
                     "expect Ui SkinFastOfferVendor VendorUIActivity.Value == false\n"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_FALSE(stopped()) << "the game runs again";
}

// Every skin of the shipped table dresses the hero in its own pieces, and every animal can be the companion.
TEST(ShopScenario, EverySkinDressesTheHeroAndEveryAnimalCanCome) {
    playtest::Driver driver(Settings(), driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"));
    Contexts& contexts = driver.game()->contexts();
    auto* view = driver.game()->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(view, nullptr);
    const auto heroes = Members(contexts.game, GameMatcher::Player);
    ASSERT_EQ(heroes.size(), 1u);
    const std::vector<std::string> skins = {"royal",    "ranger",    "frost", "ember", "swift",
                                            "guardian", "berserker", "scout", "shadow"};
    for (std::size_t i = 0; i < skins.size(); ++i) {
        heroes[0].ReplacePlayerSkinNumber(static_cast<int>(i) + 1);
        ASSERT_TRUE(Play(driver, "wait 2\n"));
        engine::SceneTransform& head = *view->textureHeadParts[0];
        engine::SceneTransform& body = *view->textureBodyParts[0];
        ASSERT_GT(head.childCount(), 0) << skins[i];
        ASSERT_GT(body.childCount(), 0) << skins[i];
        EXPECT_EQ(head.child(0).object().name(), "skin_" + skins[i] + "_head");
        EXPECT_EQ(body.child(0).object().name(), "skin_" + skins[i] + "_body");
    }

    const auto shops = Members(contexts.ui, UiMatcher::AnimalUiVendor);
    ASSERT_EQ(shops.size(), 1u);
    const auto animals = Members(contexts.game, GameMatcher::Animal);
    ASSERT_EQ(animals.size(), 6u);
    for (int chosen = 1; chosen <= 6; ++chosen) {
        shops[0].ReplaceAnimalIndexChosen(chosen);
        ASSERT_TRUE(Play(driver, "wait 2\n"));
        int active = 0;
        for (GameEntity a : animals)
            if (a.hasActivateAnimal() && a.activateAnimal().value) {
                ++active;
                EXPECT_TRUE(a.transform().value->object().activeInHierarchy());
            }
        EXPECT_EQ(active, 1) << "animal " << chosen;
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// An advert closed before its end pays nothing, gives the shop its buttons back and lets the game run on.
TEST(ShopScenario, AClosedAdvertLeavesTheSkinLockedAndTheGameRunning) {
    playtest::RunSettings settings = Settings();
    settings.adverts = "close";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"));
    driver.game()->contexts().game.userDataEntity().ReplaceUserDataPlayerLevel(4);
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "shop_open.playtest"));
    ASSERT_TRUE(Play(driver,
                     "tap OfferScout\nwait 10\ntap LockedButtons\nwait 300\n"
                     "expect Game Player PlayerSkinNumber.value == 0\n"
                     "expect Ui SkinUiVendor VendorChangeInteractableButton.value == true\n"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    Contexts& contexts = driver.game()->contexts();
    const auto gameStoppers = Members(contexts.game, GameMatcher::TimeStopper);
    const auto uiStoppers = Members(contexts.ui, UiMatcher::TimeStopper);
    EXPECT_TRUE(gameStoppers.empty() && uiStoppers.empty()) << "the game runs again";
}

// What the shop unlocked and the skin the hero wears come back after a restart.
TEST(ShopScenario, AnUnlockedSkinIsStillWornAfterARestart) {
    playtest::Driver driver(Settings(), driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"));
    driver.game()->contexts().game.userDataEntity().ReplaceUserDataPlayerLevel(4);
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "shop_open.playtest"));
    ASSERT_TRUE(Play(driver,
                     "tap OfferScout\nwait 10\ntap LockedButtons\nwait 300\n"
                     "expect Game Player PlayerSkinNumber.value == 8\nwait 120\n"
                     "restart 60\nwait 4s\ntap PlayButton\nwait 1s\n"
                     "expect Game Player PlayerSkinNumber.value == 8\n"
                     "expect Ui SkinUiVendor SkinIndexChosen.value == 8\n"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
