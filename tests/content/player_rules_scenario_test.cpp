// The rules a player counts on most, played in the shipped game to the point where the player sees them: what a
// stage pays and what the victory multiplier adds, what a gem animal costs, and the village's income as it gathers
// and is collected; each gain is still there after the game is closed by the window's quit. And a stopped game
// holds the flag's capture and a paying zone.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/time/frame_clock.h"
#include "finger.h"
#include "returning_player.h"
#include "root/driver_test_support.h"

namespace {

GameEntity Profile(playtest::Driver& driver) {
    return driver.game()->contexts().game.userDataEntity();
}

// The window's quit, heard by the game and followed by the program's shut-down; the next start is at its menu.
void QuitByTheWindowAndStartAgain(playtest::Driver& driver) {
    driver.runtime()->platform().PushAppEvent({engine::AppEventType::QuitRequested});
    driver.Do("wait 1");
    ASSERT_TRUE(driver.runtime()->quitRequested());
    ASSERT_TRUE(driver.Do("restart 60")) << driver.failureText();
    driver.Do("wait 4s");
}

// The desert's last stage (row 6) pays this much village money when its flag is taken, before any multiplier.
constexpr int kDesertsLastStageReward = 316;

// The desert's last stage played to its flag with adverts watched. While the flag is being taken, the settings
// stop the game and its capture waits. The stage pays its reward; the multiplier's watched advert adds the
// multiplied rest; and a window's quit straight after loses none of it.
TEST(PlayerRulesScenario, TheDesertsLastStagePaysItsRewardAndTheMultipliedRestAndKeepsThemThroughTheWindowsQuit) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 6, .heroLevel = 5});
    if (HasFatalFailure())
        return;
    const int before = Profile(driver).userDataMetaCurrency().value;
    const std::string kWatch = "OfferedMoneyWindow/Scaled/Panel/Watch";
    ASSERT_TRUE(finger::PlayUntil(
        driver, [&] { return finger::Tappable(driver, kWatch).has_value() || finger::FlagBeingTaken(driver); }, 600,
        true))
        << "the bot did not reach the flag";
    driver.LiftFinger();
    if (const auto watch = finger::Tappable(driver, kWatch)) {
        ASSERT_TRUE(driver.Do("tap " + *watch)) << driver.failureText();
        driver.Do("wait 0.5s");
    }
    ASSERT_TRUE(finger::FlagBeingTaken(driver));

    // The settings hold the capture where it stands.
    GameEntity flag = FirstMember(driver.game()->contexts().game, GameMatcher::WinnerFlag);
    // The bot may have answered the flag's offer itself, in the frames between two looks; the interface comes back
    // as its window slides away.
    ASSERT_TRUE(finger::TapWhenShown(driver, "SettingsButton/Button", 3)) << driver.failureText();
    driver.Do("wait 30");
    ASSERT_EQ(driver.runtime()->clock().timeScale(), 0.0f);
    ASSERT_TRUE(flag.hasCurrentTimeWinnerFlag());
    const float left = flag.currentTimeWinnerFlag().value;
    driver.Do("wait 600");
    ASSERT_TRUE(flag.hasCurrentTimeWinnerFlag()) << "the flag was taken while the game stood still";
    EXPECT_EQ(flag.currentTimeWinnerFlag().value, left);
    ASSERT_TRUE(driver.Do("tap UIRoot/Interface/SettingsScreen/Window/Close")) << driver.failureText();

    const auto accept = finger::TappableWithin(driver, "MultiplierOffer/Accept", 30);
    ASSERT_TRUE(accept.has_value()) << "the victory screen offered no multiplier";
    EXPECT_EQ(Profile(driver).userDataMetaCurrency().value, before + kDesertsLastStageReward);
    ASSERT_TRUE(driver.Do("tap " + *accept)) << driver.failureText();
    driver.Do("wait 4s");
    UiEntity offer = FirstMember(driver.game()->contexts().ui, UiMatcher::MetaCurrencyMultiplier);
    const float multiplier = offer.multiplier().Value;
    EXPECT_GT(multiplier, 1.0f);
    const int paid = static_cast<int>(std::lrint(multiplier * kDesertsLastStageReward));
    EXPECT_EQ(Profile(driver).userDataMetaCurrency().value, before + paid) << "the multiplied reward, once";

    QuitByTheWindowAndStartAgain(driver);
    EXPECT_EQ(Profile(driver).userDataMetaCurrency().value, before + paid) << "the reward outlives the window's quit";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The shop's tile of the animal `name`, or a null entity.
UiEntity AnimalTile(playtest::Driver& driver, const std::string& name) {
    for (UiEntity tile :
         Members(driver.game()->contexts().ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffAvailable})))
        if (tile.uIDataKey().value == name)
            return tile;
    return {};
}

// A new player with hero level 4, which shows the shop's button, in the shop on the tile of the animal `name`; a
// null entity when there is no such tile.
UiEntity OnTheShopsAnimal(playtest::Driver& driver, const std::string& name) {
    if (!driver.Boot() || !driver_test::Play(driver, "wait 4s\ntap PlayButton\nwait 1s\n"))
        return {};
    Profile(driver).ReplaceUserDataPlayerLevel(4);
    driver_test::Play(driver,
                      "wait 20\ntap ShopButton\nwait 90\ntap TabAnimals\nwait 10\ntap Offer" + name + "\nwait 10\n");
    return AnimalTile(driver, name);
}

// The shop's sheep is sold for 30 gems: one gem short, its locked button takes nothing and leaves it locked; the
// price buys it and takes every gem.
TEST(PlayerRulesScenario, TheShopsGemAnimalCostsItsPriceToTheGem) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    UiEntity sheep = OnTheShopsAnimal(driver, "Sheep");
    ASSERT_FALSE(sheep.null()) << driver.failureText();
    ASSERT_FALSE(sheep.buffAvailable().value);
    GameEntity profile = Profile(driver);
    profile.ReplaceUserDataHardCurrency(29);
    ASSERT_TRUE(driver_test::Play(driver, "tap LockedButtons\nwait 30\n"));
    EXPECT_EQ(profile.userDataHardCurrency().value, 29) << "one gem short takes nothing";
    EXPECT_FALSE(sheep.buffAvailable().value);

    profile.ReplaceUserDataHardCurrency(30);
    ASSERT_TRUE(driver_test::Play(driver, "tap LockedButtons\nwait 30\n"));
    EXPECT_EQ(profile.userDataHardCurrency().value, 0) << "the price takes every gem";
    EXPECT_TRUE(sheep.buffAvailable().value);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The tiger bought with its 50 gems stays bought, and the gems spent, after the window's quit.
TEST(PlayerRulesScenario, AGemAnimalBoughtOutlivesTheWindowsQuit) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    UiEntity tiger = OnTheShopsAnimal(driver, "Tiger");
    ASSERT_FALSE(tiger.null()) << driver.failureText();
    Profile(driver).ReplaceUserDataHardCurrency(50);
    ASSERT_TRUE(driver_test::Play(driver, "tap LockedButtons\nwait 30\n"));
    ASSERT_TRUE(tiger.buffAvailable().value);

    QuitByTheWindowAndStartAgain(driver);
    EXPECT_EQ(Profile(driver).userDataHardCurrency().value, 0);
    tiger = AnimalTile(driver, "Tiger");
    ASSERT_FALSE(tiger.null());
    EXPECT_TRUE(tiger.buffAvailable().value) << "the tiger is still bought";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// In the village, the Sight's store gathers its rate a minute of real time, a second at a time, while play stands.
TEST(PlayerRulesScenario, TheVillagesStoreGathersItsRateAMinuteOfRealTime) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    returning_player::IntoTheVillage(driver, BuildingType::Sight, 60);
    if (HasFatalFailure())
        return;
    GameContext& game = driver.game()->contexts().game;
    const float perMinute = game.metaTotalIncomeData().Value.IncomePerMinute;
    ASSERT_GT(perMinute, 0.0f);
    ASSERT_LT(game.metaUncollectedIncome().Value + perMinute, game.metaTotalIncomeData().Value.Capacity);
    const float before = game.metaUncollectedIncome().Value;
    driver.Do("wait 3600");  // a minute of frames: the village stops game time, not real time
    EXPECT_NEAR(game.metaUncollectedIncome().Value - before, perMinute, perMinute * 0.05f);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// A paying zone's tick runs on game time: on the second stage, while the bonus-level list stops the game, the
// hero's zone being paid takes no more gold, and its count stands.
TEST(PlayerRulesScenario, WhileTheBonusLevelListIsOpenTheHerosZoneTakesNoGold) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 2, .gold = 30});
    if (HasFatalFailure())
        return;
    GameEntity zone = FirstMember(driver.game()->contexts().game, GameMatcher::PlayerUpgradeZone);
    ASSERT_FALSE(zone.null());
    const engine::Vec3 at = zone.bounds().value.center;
    ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 0.4", at.x, at.z))) << driver.failureText();
    driver.LiftFinger();
    GameEntity wallet = Profile(driver);
    for (int frame = 0; frame < 300 && wallet.userDataGold().value == 30; ++frame)
        driver.Do("wait 1");
    ASSERT_LT(wallet.userDataGold().value, 30) << "the zone takes the gold";
    ASSERT_GT(wallet.userDataGold().value, 0) << "and is still taking it";

    ASSERT_TRUE(driver.Do("tap BonusLevelEnterButton")) << driver.failureText();
    driver.Do("wait 30");
    ASSERT_EQ(driver.runtime()->clock().timeScale(), 0.0f);
    const int gold = wallet.userDataGold().value;
    const int paid = zone.currentCurrency().value;
    driver.Do("wait 600");
    EXPECT_EQ(wallet.userDataGold().value, gold);
    EXPECT_EQ(zone.currentCurrency().value, paid);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// Ten hours away fill the Sight's store; collected without an advert, it goes into the village's money, which is
// still there after the window's quit.
TEST(PlayerRulesScenario, TheVillagesCollectedIncomeOutlivesTheWindowsQuit) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    returning_player::IntoTheVillage(driver, BuildingType::Sight, 36000);
    if (HasFatalFailure())
        return;
    const int before = Profile(driver).userDataMetaCurrency().value;
    ASSERT_TRUE(driver.Do("tap IncomeButton")) << driver.failureText();
    driver.Do("wait 90");
    const int stored = static_cast<int>(driver.game()->contexts().game.metaUncollectedIncome().Value);
    ASSERT_GT(stored, 0);
    ASSERT_TRUE(driver.Do("tap CollectButton")) << driver.failureText();
    driver.Do("wait 120");
    EXPECT_EQ(Profile(driver).userDataMetaCurrency().value, before + stored);

    QuitByTheWindowAndStartAgain(driver);
    EXPECT_EQ(Profile(driver).userDataMetaCurrency().value, before + stored) << "the collected income is kept";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
