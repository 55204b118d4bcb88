// A fresh install waits on the consent window before the game scene loads; the next start goes straight on.
#include "core/app/app_run.h"
#include "engine/app/runtime.h"
#include "engine/scene/world.h"
#include "root/app_test_support.h"
#include "services/consent/gdpr_window_controller.h"
#include "services/consent/user_consent_manager.h"

namespace {

// The consent window waits for the player's tap.
std::unique_ptr<Application> AskingApp(const std::filesystem::path& data) {
    ApplicationOptions options;
    options.runtime.dataFolder = data;
    return app_test::HeadlessApp(std::move(options));
}

// Looks through the loaded scenes by name, so it stays false while the boot is still held at the
// consent window.
bool GameSceneLoaded(Application& app) {
    engine::World& world = app.runtime().world();
    for (int i = 0; i < world.sceneCount(); ++i)
        if (world.scene(i).name() == "Main")
            return true;
    return false;
}

TEST(ConsentBoot, AFreshInstallShowsTheWindowOnceThenNeverAgain) {
    const auto data = app_test::FreshFolder("consent-boot");
    {
        auto app = AskingApp(data);
        ASSERT_TRUE(app);
        app->Boot();
        // Runs the full 120 frames without an early exit, to show that waiting alone does not let
        // the game scene in.
        for (int i = 0; i < 120; ++i)
            app->RunFrame();
        auto* controller = app->runtime().world().FindBehaviour<Lumbrel::GDPRWindowController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(GameSceneLoaded(*app));
        controller->Accept();
        // Stops as soon as the scene is there; the limit turns a stuck boot into a failed test
        // instead of an endless loop.
        for (int i = 0; i < 120 && !GameSceneLoaded(*app); ++i)
            app->RunFrame();
        EXPECT_TRUE(GameSceneLoaded(*app));
        // The first app is shut down and destroyed before the second opens the same data folder,
        // so the second start knows the answer from what was stored.
        app->Shutdown();
    }
    auto again = AskingApp(data);
    ASSERT_TRUE(again);
    again->Boot();
    for (int i = 0; i < 120 && !GameSceneLoaded(*again); ++i) {
        again->RunFrame();
        // Checked after each frame, since a window that opened and closed again would be missed by
        // one check at the end.
        EXPECT_EQ(again->runtime().world().FindBehaviour<Lumbrel::GDPRWindowController>(), nullptr);
    }
    EXPECT_TRUE(GameSceneLoaded(*again));
}

}  // namespace
