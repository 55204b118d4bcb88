#pragma once
// Headless boots of the whole application for tests: a fresh data folder, optionally a changed copy of the assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/views/ui_screen.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/engine_test_support.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "root/application.h"
#include "ui/screens/state_screens.h"

namespace app_test {

using engine::testing::FreshFolder;
using engine::testing::ReadFile;
using engine::testing::WriteFile;

// A headless run made from `options`, not yet booted.
inline std::unique_ptr<Application> HeadlessApp(ApplicationOptions options) {
    options.runtime.headless = true;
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

inline std::unique_ptr<Application> HeadlessApp(const std::filesystem::path& data,
                                                const std::filesystem::path& assets = {},
                                                std::string firstScene = "Boot") {
    ApplicationOptions options;
    options.runtime.dataFolder = data;
    options.runtime.assetsFolder = assets;
    options.firstScene = std::move(firstScene);
    // A first boot shows the consent window; these boots accept it as it shows.
    options.acceptConsentWhenShown = true;
    return HeadlessApp(std::move(options));
}

// The shipped game in a fresh folder, started on "Main" and run for its first half second.
inline std::unique_ptr<Application> StartedMain(const std::string& folder) {
    auto app = HeadlessApp(FreshFolder(folder), {}, "Main");
    if (!app)
        return nullptr;
    app->Boot();
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    return app;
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

// Runs frames until `done` holds, at most `limit`; true when it held.
inline bool RunUntil(Application& app, const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        app.RunFrame();
    }
    return done();
}

// A headless run booted and played through the consent window and the loading screen to the main menu; null, with
// a failure, when the menu never opens.
inline std::unique_ptr<Application> BootToMenu(ApplicationOptions options) {
    options.acceptConsentWhenShown = true;
    auto app = HeadlessApp(std::move(options));
    if (!app)
        return nullptr;
    app->Boot();
    engine::World& world = app->runtime().world();
    const bool menu =
        RunUntil(*app, [&] { return dynamic_cast<UIMainMenuScreen*>(UIScreen::currentOpenScreen(world)) != nullptr; });
    EXPECT_TRUE(menu) << "the main menu never opened";
    return menu ? std::move(app) : nullptr;
}

inline std::unique_ptr<Application> BootToMenu(const std::filesystem::path& data) {
    ApplicationOptions options;
    options.runtime.dataFolder = data;
    return BootToMenu(std::move(options));
}

// A headless run in a fresh folder, booted until the profile is read and the main scene is up, then left to settle
// for `settleFrames`; null, with a failure, when the main scene never comes.
inline std::unique_ptr<Application> BootToMainScene(const std::string& folder, int settleFrames = 30) {
    auto app = HeadlessApp(FreshFolder(folder));
    if (!app) {
        ADD_FAILURE() << "the game did not start";
        return nullptr;
    }
    app->Boot();
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    const bool up = RunUntil(*app, [&] { return !contexts.game.userDataEntity().null() && world.FindScene("Main"); });
    EXPECT_TRUE(up) << "the main scene never came";
    if (!up)
        return nullptr;
    RunUntil(
        *app, [] { return false; }, settleFrames);
    return app;
}

// On a booted game, opens the village and waits until its seven buildings stand, then lets it settle for
// `settleFrames`; false, with a failure, when they never come.
inline bool EnterVillage(Application& app, int settleFrames = 0) {
    Contexts& contexts = app.contexts();
    contexts.state.appStateEntity().isMeta(true);
    const bool built = RunUntil(
        app, [&] { return MemberCount(contexts.meta, MetaMatcher::BuildingLevel) == 7; }, 120);
    EXPECT_TRUE(built) << "the village's buildings never stood";
    if (built && settleFrames > 0)
        RunUntil(
            app, [] { return false; }, settleFrames);
    return built;
}

// The village's building of that type, or none while the village is not loaded.
inline MetaEntity VillageBuilding(Contexts& contexts, BuildingType type) {
    for (MetaEntity building : Members(contexts.meta, MetaMatcher::BuildingType))
        if (building.buildingType().Value == type)
            return building;
    return {};
}

}  // namespace app_test
