// Saving in a live run. After real play every keyed record is written, read back into the same live entities
// (whose components come from the pools) and written again: the text must not change. And what the player has
// earned survives the game being closed the way a player closes it, by the window's quit, not by the test
// harness's shut-down alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/storage/save_record.h"
#include "ecs/contexts.h"
#include "ecs/saving/save_slots.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "root/driver_test_support.h"

namespace {

// A new player's first building, bought with the starter stack's silver.
void PlayTheFirstMinute(playtest::Driver& driver) {
    ASSERT_TRUE(driver.Boot());
    for (const char* step :
         {"wait 4s", "tap PlayButton", "wait 1s", "steer 3 0 -13 0.8", "wait 1s", "steer -2.25 0 -13.4 0.8", "wait 4s",
          "expect Game FirstBuild BuildPurchased.value == true"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
}

// Level 0 won by touch, with the trader's first speed bought on the way; then, as a returning player whose hero has
// grown to level 3, into the first bonus level from the next stage.
void PlayOnToABonusLevel(playtest::Driver& driver) {
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "level0_win.playtest")) << driver.failureText();
    driver_test::RestartFromSave(driver, [](GameEntity profile) { profile.ReplaceUserDataPlayerLevel(3); });
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    ASSERT_TRUE(playtest::EnterBonusLevel(driver, 0)) << driver.failureText();
    ASSERT_EQ(driver.game()->contexts().game.userDataEntity().userDataLevelType().Value, LevelType::Bonus);
}

struct RoundTrip {
    std::string key;
    std::string first;
    std::string second;
    std::vector<std::string> problems;
};

template <class Entity>
RoundTrip Trip(engine::ecs::Context& context, Entity e, const std::string& key, std::span<const ecs::SaveSlot> slots) {
    RoundTrip trip{key, core::storage::WriteSaveRecord(context, e.id(), slots), {}, {}};
    trip.problems = core::storage::ApplySaveRecord(context, e.id(), slots, trip.first).problems;
    trip.second = core::storage::WriteSaveRecord(context, e.id(), slots);
    return trip;
}

TEST(LiveSaves, EveryKeyedRecordReadsBackIntoItsLiveEntityAndWritesTheSameText) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    PlayOnToABonusLevel(driver);
    if (HasFatalFailure())
        return;
    Contexts& contexts = driver.game()->contexts();
    std::vector<RoundTrip> trips;
    for (GameEntity e : Members(contexts.game, GameMatcher::DataKey))
        trips.push_back(Trip(contexts.game, e, e.dataKey().value, ecs::GameSaveSlots()));
    for (UiEntity e : Members(contexts.ui, UiMatcher::UIDataKey))
        trips.push_back(Trip(contexts.ui, e, e.uIDataKey().value, ecs::UiSaveSlots()));

    std::vector<std::string> keys;
    for (const RoundTrip& trip : trips) {
        keys.push_back(trip.key);
        EXPECT_EQ(trip.second, trip.first) << trip.key;
        EXPECT_TRUE(trip.problems.empty()) << trip.key << ": " << trip.problems.front();
    }
    // The records a player's progress lives in are among them, with something in them: the bought speed is in
    // its trader record.
    const auto record = [&](const char* key) -> const std::string& {
        static const std::string none;
        const auto it = std::find(keys.begin(), keys.end(), key);
        EXPECT_NE(it, keys.end()) << key;
        return it == keys.end() ? none : trips[static_cast<std::size_t>(it - keys.begin())].first;
    };
    for (const char* key : {"playerData", "UIBuffsInfo", "VendorPanel", "botSpawn_0", "bonus_level_user_data",
                            "bonuslevelchestHealthChest", "Key0"})
        EXPECT_NE(record(key), "{}") << key;
    EXPECT_NE(record("Speed").find("\"UiBuffLevelComponent\":1"), std::string::npos) << record("Speed");
    driver.Do("wait 1s");
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The window's quit: the game hears it, stops, and is shut down as the program does; the next start finds the
// bought house, the spent silver and the stage as they were.
TEST(LiveSaves, ABoughtHouseAndTheWalletOutliveTheWindowsQuit) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    PlayTheFirstMinute(driver);
    GameEntity profile = driver.game()->contexts().game.userDataEntity();
    const int silver = profile.userDataSilver().value, gold = profile.userDataGold().value;
    const int row = profile.userDataGameLevel().value;

    driver.runtime()->platform().PushAppEvent({engine::AppEventType::QuitRequested});
    driver.Do("wait 1");
    ASSERT_TRUE(driver.runtime()->quitRequested());
    ASSERT_TRUE(driver.Do("restart 60")) << driver.failureText();
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();

    GameContext& game = driver.game()->contexts().game;
    profile = game.userDataEntity();
    EXPECT_EQ(profile.userDataSilver().value, silver);
    EXPECT_EQ(profile.userDataGold().value, gold);
    EXPECT_EQ(profile.userDataGameLevel().value, row);
    bool bought = false;
    for (GameEntity house : Members(game, GameMatcher::FirstBuild))
        bought = bought || (house.hasBuildPurchased() && house.buildPurchased().value);
    EXPECT_TRUE(bought) << "the first house still stands";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
