#pragma once
// Headless boots of the whole application for tests: a fresh data folder, optionally a changed copy of the assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/runtime.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "root/application.h"

namespace app_test {

// An empty folder of that name for this test process; tests that run at the same time never share one.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("flagstead-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::unique_ptr<Application> HeadlessApp(const std::filesystem::path& data,
                                                const std::filesystem::path& assets = {},
                                                std::string firstScene = "Boot") {
    ApplicationOptions options;
    options.runtime.headless = true;
    options.runtime.dataFolder = data;
    options.runtime.assetsFolder = assets;
    options.firstScene = std::move(firstScene);
    // A first boot shows the consent window; these boots accept it as it shows.
    options.acceptConsentWhenShown = true;
    auto app = Application::Create(options);
    EXPECT_TRUE(app.ok()) << (app.ok() ? "" : app.error().message);
    if (!app.ok())
        return nullptr;
    // In tests an exception out of a behaviour is a failure, not a log line.
    app.value()->runtime().world().SetErrorHandler(
        [](const std::exception& error, const engine::Behaviour&, const char* hook) {
            ADD_FAILURE() << hook << ": " << error.what();
        });
    return std::move(app.value());
}

// The shipped assets folder, as the game finds it.
inline std::filesystem::path ShippedAssets() {
    auto app = HeadlessApp(FreshFolder("assets-probe"));
    return app->runtime().resources().root();
}

// A copy of the shipped assets that a test may change.
inline std::filesystem::path CopyOfAssets(const std::string& name) {
    auto folder = FreshFolder(name);
    std::filesystem::copy(ShippedAssets(), folder, std::filesystem::copy_options::recursive);
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Runs frames until `done` holds, at most `limit`; true when it held.
inline bool RunUntil(Application& app, const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        app.RunFrame();
    }
    return done();
}

}  // namespace app_test
