// The shipped game: it boots to the main menu, and the testers' panels come only with a debug run.
#include "core/views/ui_screen.h"
#include "root/app_test_support.h"
#include "ui/debug/debug_views.h"
#include "ui/screens/state_screens.h"

namespace {

std::unique_ptr<Application> Boot(bool debug, const std::string& folder) {
    ApplicationOptions options;
    options.runtime.headless = true;
    options.runtime.dataFolder = app_test::FreshFolder(folder);
    options.debug = debug;
    options.acceptConsentWhenShown = true;  // the consent window answered as a player would
    auto app = Application::Create(options);
    EXPECT_TRUE(app.ok());
    if (!app.ok())
        return nullptr;
    app.value()->runtime().world().SetErrorHandler(
        [](const std::exception& error, const engine::Behaviour&, const char* hook) {
            ADD_FAILURE() << hook << ": " << error.what();
        });
    app.value()->Boot();
    return std::move(app.value());
}

TEST(InterfaceBoot, OpensTheMainMenuAndAddsTheCheatsOnlyInDebugRuns) {
    for (bool debug : {false, true}) {
        auto app = Boot(debug, debug ? "ui-boot-debug" : "ui-boot");
        ASSERT_TRUE(app);
        engine::World& world = app->runtime().world();
        ASSERT_TRUE(app_test::RunUntil(*app, [&] {
            UIScreen* open = UIScreen::currentOpenScreen(world);
            return open != nullptr && dynamic_cast<UIMainMenuScreen*>(open) != nullptr;
        }));
        EXPECT_EQ(world.FindBehaviour<GameDebugScreen>(true) != nullptr, debug)
            << (debug ? "debug" : "player's") << " run";
    }
}

}  // namespace
