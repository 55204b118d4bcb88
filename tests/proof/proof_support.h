#pragma once
// Runs of the real game for the robustness tests: booted headless on a data folder of the test's own.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "root/driver/application_session.h"
#include "root/driver/driver.h"
#include "root/driver/monkey.h"

namespace proof {

inline std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                       const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

// An empty folder for this test process; tests that run at the same time never share one.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() / ("flagstead-proof-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A save file's bytes as they are on disk, and a file written over with exactly `text`.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline playtest::RunSettings OnFolder(const std::filesystem::path& folder, std::uint32_t seed = 1) {
    playtest::RunSettings settings;
    settings.dataFolder = folder;
    settings.seed = seed;
    return settings;
}

// Random play on the folder for a span of game time.
inline playtest::MonkeyReport PlayAtRandom(const std::filesystem::path& folder, std::uint32_t seed, double minutes) {
    playtest::Monkey monkey(OnFolder(folder, seed), BootGame, {.minutes = minutes});
    return monkey.Run();
}

}  // namespace proof
