#pragma once
// The picture tour: the real game played through the driver's finger from a few prepared saves, with one picture
// of every screen and window, of play on each main level, of a large battle, the strikes from the air, Blade Fury,
// a bonus level, the shop and the village. Each picture is named for what it shows.
//
//   playtest::TourReport report = playtest::RunTour(settings, boot, {});   // settings.shotsFolder is required
//   report.shots    // the pictures written, each once, in the order their files were last written
//   report.missed   // what could not be brought on screen, and why
//
// A prepared save is made the way the game makes one: a new install is booted, the profile is given the row, hero
// level and village state of a returning player, saved, and the game is started again on it. From then on the tour
// only reads the game's state to decide when to tap, steer or take a picture.

#include <cstdint>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace playtest {

struct TourOptions {
    // Only the first start's screens and one stage: a few pictures, enough to show that the tour still runs.
    bool brief = false;
    // Only these scenes, by name (TourSceneNames(): "first_start", "main_levels", "camp_buildings", and so on); all
    // when empty. One scene can be looked at again without the rest.
    std::vector<std::string> scenes;
};

// The tour's scenes by name, in the order they play.
const std::vector<std::string>& TourSceneNames();

struct TourReport {
    std::vector<std::string> shots;
    std::vector<std::string> missed;
    // Failures the drivers recorded on the way (a step that could not be done, an error logged).
    std::vector<std::string> failures;
    int errors = 0;
    int warnings = 0;
    std::int64_t frames = 0;
    bool ok() const { return missed.empty() && failures.empty(); }
};

TourReport RunTour(const RunSettings& settings, const BootFn& boot, const TourOptions& options);

}  // namespace playtest
