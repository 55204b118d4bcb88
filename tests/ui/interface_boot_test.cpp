// The shipped game: it boots to the main menu, and the testers' panels come only with a debug run.
#include "core/views/ui_screen.h"
#include "root/app_test_support.h"
#include "ui/debug/debug_views.h"
#include "ui/screens/state_screens.h"

namespace {

TEST(InterfaceBoot, OpensTheMainMenuAndAddsTheCheatsOnlyInDebugRuns) {
    for (bool debug : {false, true}) {
        ApplicationOptions options;
        options.runtime.dataFolder = app_test::FreshFolder(debug ? "ui-boot-debug" : "ui-boot");
        options.debug = debug;
        auto app = app_test::BootToMenu(std::move(options));
        ASSERT_TRUE(app);
        engine::World& world = app->runtime().world();
        EXPECT_EQ(world.FindBehaviour<GameDebugScreen>(true) != nullptr, debug)
            << (debug ? "debug" : "player's") << " run";
    }
}

}  // namespace
