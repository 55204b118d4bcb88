// A stopped game changes nothing. While the settings, the shop's quick offer or a window hold the game's clock at 0,
// frames still go by (the interface lives on), but no wallet, pad, timer or saved value may move: every record of
// the Game, Ui and Meta contexts and every stored value is compared before and after, once with the hero in the
// first bot house's zone paying silver.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "driver/state_hash.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "engine/platform/prefs_file.h"
#include "engine/time/frame_clock.h"
#include "finger.h"
#include "root/driver_test_support.h"
#include "skin_chest_gift.h"

namespace {

constexpr const char* kContexts[] = {"Game", "Ui", "Meta"};

struct Snapshot {
    nlohmann::ordered_json records;  // one dump per context of kContexts, in that order
    engine::PrefMap stored;
};

// Records that rightly move while the game stands: the advert service answers on its own time, so a rewarded
// advert that finishes loading marks the offers that wait for one as ready (in the Game context and in the Ui's
// buttons), and the quick offer's close control counts real time, not the game's.
constexpr const char* kLeftOut[] = {"RewardReady", "UIRewardReady", "FastOfferTimer"};

Snapshot Take(playtest::Driver& driver) {
    engine::Runtime& runtime = *driver.runtime();
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const char* name : kContexts)
        records.push_back(playtest::EntitiesJson(driver.game()->contexts(), name));
    for (auto& dump : records)
        for (auto& context : dump)
            for (auto& entity : context["entities"])
                for (const char* component : kLeftOut)
                    entity["components"].erase(component);
    return {std::move(records), runtime.platform().prefs().values()};
}

// The first difference between two dumps, as "context/entity/component: before -> after".
std::string FirstChange(const nlohmann::ordered_json& before, const nlohmann::ordered_json& after) {
    const nlohmann::ordered_json patch = nlohmann::ordered_json::diff(before, after);
    if (patch.empty())
        return {};
    const std::string path = patch.front().value("path", std::string());
    std::string was = "(none)";
    if (const nlohmann::ordered_json::json_pointer at(path); before.contains(at))
        was = before.at(at).dump();
    return path + ": " + was + " -> " + patch.front().value("value", nlohmann::ordered_json()).dump();
}

// The first stored key whose value differs, or empty.
std::string FirstChangedKey(const engine::PrefMap& before, const engine::PrefMap& after) {
    for (const auto& [key, value] : after)
        if (auto it = before.find(key); it == before.end() || it->second != value)
            return key;
    for (const auto& [key, value] : before)
        if (!after.contains(key))
            return key;
    return {};
}

int Silver(playtest::Driver& driver) {
    return driver.game()->contexts().game.userDataEntity().userDataSilver().value;
}

// A new player with the starter stack's silver, standing in the first house's zone once paying has begun.
void PayingAtTheFirstHouse(playtest::Driver& driver) {
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "steer 3 0 -13 0.8", "wait 1s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    ASSERT_EQ(Silver(driver), 10);
    ASSERT_TRUE(driver.Do("steer -2.25 0 -13.4 0.8")) << driver.failureText();
    for (int frame = 0; frame < 120 && Silver(driver) == 10; ++frame)
        driver.Do("wait 1");
    ASSERT_LT(Silver(driver), 10) << "the house's zone takes the silver";
    ASSERT_GT(Silver(driver), 0) << "and is still taking it";
}

// Ten seconds of frames in a stopped game: no record and nothing stored moves.
void ExpectNothingMovesWhileStopped(playtest::Driver& driver) {
    ASSERT_EQ(driver.runtime()->clock().timeScale(), 0.0f) << "the game stands still";
    const Snapshot before = Take(driver);
    driver.Do("wait 600");
    const Snapshot after = Take(driver);
    EXPECT_EQ(FirstChange(before.records, after.records), "") << "a record moved in the stopped game";
    EXPECT_EQ(FirstChangedKey(before.stored, after.stored), "") << "a stored value moved in the stopped game";
}

TEST(StoppedGame, WhileTheSettingsAreOpenThePadTakesNoCoinAndNothingMoves) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    PayingAtTheFirstHouse(driver);
    ASSERT_TRUE(driver.Do("tap SettingsButton")) << driver.failureText();
    driver.Do("wait 30");
    const int silver = Silver(driver);
    ExpectNothingMovesWhileStopped(driver);
    EXPECT_EQ(Silver(driver), silver);

    // Closed again, the zone goes on taking the silver: it was held, not done.
    ASSERT_TRUE(driver.Do("tap UIRoot/Interface/SettingsScreen/Window/Close")) << driver.failureText();
    driver.Do("wait 3s");
    EXPECT_LT(Silver(driver), silver);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The bonus-level list is a window that stops the game too; a returning player on the second stage opens it.
TEST(StoppedGame, WhileTheBonusLevelListIsOpenNothingMoves) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
    if (HasFatalFailure())
        return;
    for (const char* step : {"tap BonusLevelEnterButton", "wait 30"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    ExpectNothingMovesWhileStopped(driver);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The shop's quick skin offer holds the game while it shows; a player reaches it through the jungle's skin chest.
TEST(StoppedGame, WhileTheShopsQuickOfferIsOpenNothingMoves) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    std::string why;
    GameEntity gift = skin_chest_gift::PlayToTheGift(driver, why);
    ASSERT_FALSE(gift.null()) << why;
    skin_chest_gift::TakeTheGift(driver, gift);
    driver.Do("wait 30");
    ExpectNothingMovesWhileStopped(driver);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The flag's capture runs on game time: on the desert's last stage the bot plays to the flag, and while the
// settings are open the capture waits with everything else.
TEST(StoppedGame, WhileTheSettingsAreOpenTheFlagsCaptureWaitsAndNothingMoves) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 6, .heroLevel = 5});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(finger::PlayUntil(
        driver, [&] { return finger::FlagBeingTaken(driver); }, 600, true))
        << "the bot did not reach the flag";
    driver.LiftFinger();
    ASSERT_TRUE(driver.Do("tap SettingsButton")) << driver.failureText();
    driver.Do("wait 30");
    ExpectNothingMovesWhileStopped(driver);
    EXPECT_TRUE(finger::FlagBeingTaken(driver)) << "the capture was held, not ended";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
