#pragma once
// Shared by the tests of every layer: a fresh folder for this test process, a file read or written whole, and the
// engine alone as a headless runtime.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/runtime.h"

namespace engine::testing {

// An empty folder of that name for this test process; tests that run at the same time never share one.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("flagstead-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A file's bytes as they are on disk (empty when it cannot be read), and a file written over with exactly `text`.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A headless runtime of the default portrait size on `dataFolder`; null, with a failure, when it does not start.
inline std::unique_ptr<Runtime> HeadlessRuntime(const std::filesystem::path& dataFolder) {
    RuntimeOptions options;
    options.headless = true;
    options.dataFolder = dataFolder;
    auto runtime = Runtime::Create(options);
    EXPECT_TRUE(runtime.ok()) << (runtime.ok() ? "" : runtime.error().message);
    return runtime.ok() ? std::move(runtime.value()) : nullptr;
}

}  // namespace engine::testing
