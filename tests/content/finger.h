#pragma once
// What a player's finger can reach in the shipped game, and the campaign bot playing on until something holds:
// shared by the scenarios that play an offer or a stage to its end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "game/units/model/unit_services.h"

namespace finger {

// The path of a button a finger could tap now whose path ends with `tail` at a name's start ("PlayButton" is not
// "XPlayButton"), if any.
inline std::optional<std::string> Tappable(playtest::Driver& driver, const std::string& tail) {
    const std::string named = tail.starts_with('/') ? tail : "/" + tail;
    for (const std::string& path : driver.TappableButtons())
        if (path == tail || path.ends_with(named))
            return path;
    return std::nullopt;
}

// The button ending in `tail` once a finger could tap it, within `seconds`.
inline std::optional<std::string> TappableWithin(playtest::Driver& driver, const std::string& tail, double seconds) {
    for (int frame = 0; frame < seconds * 60; frame += 5) {
        if (auto path = Tappable(driver, tail))
            return path;
        driver.RunFrames(5);
    }
    return Tappable(driver, tail);
}

// Taps the button ending in `tail` once it can be tapped, within `seconds`; false if it never could.
inline bool TapWhenShown(playtest::Driver& driver, const std::string& tail, double seconds) {
    const auto path = TappableWithin(driver, tail, seconds);
    return path && driver.Do("tap " + *path);
}

// The bot plays on until `holds` or `seconds` of game time have passed; with `shortBattles` every battle it starts
// is won at once.
inline bool PlayUntil(playtest::Driver& driver, const std::function<bool()>& holds, double seconds,
                      bool shortBattles = false) {
    // The bot buys nothing, so that no advert or payment but the test's own changes what is measured.
    playtest::campaign::CampaignBot bot(driver, {.buying = false});
    GameContext& game = driver.game()->contexts().game;
    const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * 60);
    while (driver.frames() < last && driver.game() != nullptr && driver.ok()) {
        if (holds())
            return true;
        if (shortBattles && playtest::campaign::Look(driver.game()->contexts(), 0).inBattle)
            for (GameEntity enemy : Members(game, units::LivingEnemies()))
                enemy.ReplaceHealth(0);
        bot.PlayFrames(10);
    }
    return holds();
}

// Whether the hero stands at the flag and its capture runs.
inline bool FlagBeingTaken(playtest::Driver& driver) {
    for (GameEntity flag : Members(driver.game()->contexts().game, GameMatcher::WinnerFlag))
        if (flag.hasCapturingWinnerFlag() && flag.capturingWinnerFlag().value)
            return true;
    return false;
}

}  // namespace finger
