#pragma once
// Runs of the real game for the robustness tests: booted headless on a data folder of the test's own.

#include <filesystem>
#include <string>

#include "driver/monkey.h"
#include "root/app_test_support.h"
#include "root/driver_test_support.h"

namespace proof {

// An empty folder for this test process; tests that run at the same time never share one.
inline std::filesystem::path FreshFolder(const std::string& name) {
    return app_test::FreshFolder("proof-" + name);
}

inline playtest::RunSettings OnFolder(const std::filesystem::path& folder, std::uint32_t seed = 1) {
    playtest::RunSettings settings;
    settings.dataFolder = folder;
    settings.seed = seed;
    return settings;
}

// Random play on the folder for a span of game time.
inline playtest::MonkeyReport PlayAtRandom(const std::filesystem::path& folder, std::uint32_t seed, double minutes) {
    playtest::Monkey monkey(OnFolder(folder, seed), driver_test::BootShippedGame, {.minutes = minutes});
    return monkey.Run();
}

}  // namespace proof
