#pragma once
// The shipped game under the headless driver, for scenario tests: the same boot as the playtest program, a returning
// player's save (the driver's own, root/driver/returning_player.h) and scripts kept beside a test.
//
//   playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
//   driver_test::StartOnRow(driver, {.row = 3});

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "driver/application_session.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "driver/script.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/platform/assets.h"
#include "root/app_test_support.h"

namespace driver_test {

inline std::unique_ptr<playtest::GameSession> BootShippedGame(const engine::RuntimeOptions& options,
                                                              const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

// The running game's profile changed by `edit` and saved, then the game started again from that save a minute
// later, at its menu: for a save that is more than a returning player on a row (see RestartOnRow).
inline void RestartFromSave(playtest::Driver& driver, const std::function<void(GameEntity profile)>& edit) {
    GameEntity profile = driver.game()->contexts().game.userDataEntity();
    edit(profile);
    profile.systemTriggerSaveData(true);
    driver.Do("wait 0.5s");
    driver.Do("restart 60");
    driver.Do("wait 4s");
}

// The running game started again as a returning player (on the stage of `player.row`; see
// playtest::ReturningPlayer) and left at its menu, for a test that acts the moment play begins. With
// `strikesBought` the camp's first buildings are saved as bought, which brings out its launcher and airport.
inline void RestartOnRowAtTheMenu(playtest::Driver& driver, const playtest::ReturningPlayer& player,
                                  bool strikesBought = false) {
    if (strikesBought) {
        const auto firsts = Members(driver.game()->contexts().game, GameMatcher::FirstBuild);
        ASSERT_FALSE(firsts.empty()) << "the camp's first buildings";
        for (GameEntity building : firsts) {
            building.ReplaceBuildPurchased(true);
            building.systemTriggerSaveData(true);
        }
    }
    ASSERT_TRUE(playtest::RestartAsReturningPlayer(driver, player)) << driver.failureText();
    driver.Do("wait 4s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

// The same, played on past the menu.
inline void RestartOnRow(playtest::Driver& driver, const playtest::ReturningPlayer& player,
                         bool strikesBought = false) {
    RestartOnRowAtTheMenu(driver, player, strikesBought);
    if (testing::Test::HasFatalFailure())
        return;
    driver.Do("tap PlayButton");
    driver.Do("wait 2s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
}

// The same returning player on a game booted here first.
inline void StartOnRow(playtest::Driver& driver, const playtest::ReturningPlayer& player, bool strikesBought = false) {
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    RestartOnRow(driver, player, strikesBought);
}

// Runs on until the camera reveal of a building that play started with is over and the stick is the player's again,
// as a player waits it out before moving; false when that takes more than `seconds`.
inline bool WaitOutReveal(playtest::Driver& driver, double seconds = 6) {
    GameContext& game = driver.game()->contexts().game;
    const auto over = [&] {
        if (MemberCount(game, GameMatcher::ShowNewUnlockedPlaceTimer) > 0)
            return false;
        for (GameEntity stick : Members(game, GameMatcher::Joystick))
            if (!stick.hasJoystickActive() || !stick.joystickActive().value)
                return false;
        return true;
    };
    for (int frame = 0; frame < seconds * 60 && !over(); ++frame)
        driver.RunFrames(1);
    return over();
}

// The bot plays the stage on until the trader's panel opens, then the panel is given the time it takes to slide
// in; false when the bot never opens it.
inline bool PlayUntilTraderPanel(playtest::Driver& driver, playtest::campaign::CampaignBot& bot) {
    for (int i = 0; i < 400 * 6 && !playtest::tour::Shown(driver, "VendorUI/Sheet/Panel"); ++i)
        bot.PlayFrames(10);
    if (!playtest::tour::Shown(driver, "VendorUI/Sheet/Panel"))
        return false;
    driver.RunFrames(70);
    return true;
}

// Plays script text; false when it does not parse or holds no step.
inline bool Play(playtest::Driver& driver, const std::string& steps) {
    const playtest::Script script = playtest::ParseScript(steps);
    if (!script.errors.empty() || script.lines.empty())
        return false;
    driver.RunScript(script);
    return true;
}

// The shipped game booted on a screen of `width` x `height` from a new install and left at its main menu, past the
// consent's wait.
inline void AtTheMenuOnScreen(std::unique_ptr<playtest::Driver>& driver, int width, int height) {
    playtest::RunSettings settings;
    settings.width = width;
    settings.height = height;
    driver = std::make_unique<playtest::Driver>(settings, BootShippedGame);
    ASSERT_TRUE(driver->Boot());
    ASSERT_TRUE(driver->Do("wait 4s")) << driver->failureText();
}

// The same, played on into the first camp: Play, and two seconds of the camp.
inline void IntoFirstCampOnScreen(std::unique_ptr<playtest::Driver>& driver, int width, int height) {
    AtTheMenuOnScreen(driver, width, height);
    if (testing::Test::HasFatalFailure())
        return;
    for (const char* step : {"tap PlayButton", "wait 2s"})
        ASSERT_TRUE(driver->Do(step)) << step << ": " << driver->failureText();
}

// A returning player on a game booted here first, with a shop animal chosen as a player chooses it and no fight
// needed to unlock it: `tile` names its tile and `number` its offer, which, with the empty offer built into nothing,
// is its place in the pool.
inline void StartWithTheAnimal(playtest::Driver& driver, const playtest::ReturningPlayer& player,
                               const std::string& tile, int number) {
    StartOnRow(driver, player);
    if (testing::Test::HasFatalFailure())
        return;
    UiContext& ui = driver.game()->contexts().ui;
    const auto shops = Members(
        ui, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexChosen}));
    ASSERT_EQ(shops.size(), 1u);
    for (UiEntity button : Members(ui, UiMatcher::AnimalBuffButton)) {
        const bool chosen = button.uIDataKey().value == tile;
        button.ReplaceBuffIsChosen(chosen);
        if (chosen) {
            button.ReplaceBuffAvailable(true);
            button.ReplaceBuffIsBlocked(false);
        }
        button.systemTriggerUISaveData(true);
    }
    shops.front().ReplaceAnimalIndexChosen(number);
    shops.front().systemTriggerUISaveData(true);
}

// The tiger is offer 5.
inline void StartWithTheTiger(playtest::Driver& driver, const playtest::ReturningPlayer& player) {
    StartWithTheAnimal(driver, player, "Tiger", 5);
}

// A file kept beside a test's source, found from the test's __FILE__. The compiler may name the source relative to
// the build folder, where it ran and where the test program lives, so such a name is taken from the program's
// folder and the file is found from whatever folder the tests are started in.
inline std::filesystem::path BesideTest(const char* testFile, const char* name) {
    std::filesystem::path source(testFile);
    if (source.is_relative())
        source = engine::ExecutableFolder() / source;
    return source.parent_path() / name;
}

// Plays a script kept beside the test file: PlayFile(driver, __FILE__, "walk.playtest").
inline bool PlayFile(playtest::Driver& driver, const char* testFile, const char* name) {
    return Play(driver, app_test::ReadFile(BesideTest(testFile, name)));
}

}  // namespace driver_test
