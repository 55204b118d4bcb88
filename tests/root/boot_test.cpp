// The boot: identity, first-run wipe, consent, level pack, then the game scene; and the two ways it can fail.
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "core/app/app_run.h"
#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/identity/local_identity_provider.h"
#include "core/app/preview_scene.h"
#include "ecs/contexts.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "services/local_services.h"

using namespace app_test;

namespace {

// Null until the scene is in the world, so this serves as the condition RunUntil checks before
// each frame.
bool MainLoaded(Application& app) {
    return app.runtime().world().FindScene("Main") != nullptr;
}

// Null when no label is in the world, so the caller asserts on it before reading its text.
BootLabel* Label(Application& app) {
    return app.runtime().world().FindBehaviour<BootLabel>();
}

}  // namespace

TEST(Boot, FirstRunKeepsAnIdentityWritesTheVersionAndLoadsTheGameScene) {
    auto data = FreshFolder("boot-ok");
    std::string firstId;
    {
        // The inner scope destroys this application before the second one opens the same folder;
        // only firstId outlives it.
        auto app = HeadlessApp(data);
        app->Boot();
        ASSERT_TRUE(RunUntil(*app, [&] { return MainLoaded(*app); }));
        firstId = app->run().tools.AppSetID();
        EXPECT_EQ(firstId.size(), 32u);
        EXPECT_EQ(app->runtime().platform().prefs().GetString("version"), "v.1.0");
        EXPECT_NE(app->run().MyLoadedAssetBundle, nullptr);
        // Outside the consent platform's countries the flow grants the revenue analytics' consents, on the
        // service the analytics then use.
        auto* local = app->runtime().world().TryService<LocalServices>();
        ASSERT_NE(local, nullptr);
        EXPECT_TRUE(local->revenue->consentsGranted());
        EXPECT_TRUE(local->revenue->analyticsCollectionEnabled());
        AnalyticContext& analytic = app->run().contexts.analytic;
        ASSERT_TRUE(analytic.hasRevenueAnalyticsService());
        // Compares addresses, not contents: the analytic context must hold the very object whose
        // consents were checked above. The cast gives both sides the same interface pointer type.
        EXPECT_EQ(&*analytic.revenueAnalyticsService().value, static_cast<IAnalyticsService*>(local->revenue.get()));
        // Gives the old scene up to five frames to go. The result is dropped because the
        // expectation that follows makes the check.
        RunUntil(
            *app, [&] { return app->runtime().world().FindScene("Boot") == nullptr; }, 5);
        EXPECT_EQ(app->runtime().world().FindScene("Boot"), nullptr) << "the boot scene goes with the load";
        GameCore* root = app->runtime().world().FindBehaviour<GameCore>();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->built());
    }
    // A second boot in the same process starts from nothing and finds the same identity.
    auto again = HeadlessApp(data);
    // Empty before Boot, so the id compared at the end was obtained by this boot and not left over
    // in the process.
    EXPECT_EQ(again->run().tools.AppSetID(), "");
    again->Boot();
    ASSERT_TRUE(RunUntil(*again, [&] { return MainLoaded(*again); }));
    EXPECT_EQ(again->run().tools.AppSetID(), firstId);
}

// A missing or empty version wipes the other keys and ends as "v.1.0". A non-empty one, even
// "anything", keeps them and is itself left unchanged, so it need not match the current version.
TEST(Boot, VersionKeyDecidesTheWipe) {
    struct Case {
        const char* prefs;
        bool keepsOther;
    } cases[] = {
        {R"({"coins": 7})", false},
        {R"({"coins": 7, "version": ""})", false},
        {R"({"coins": 7, "version": "anything"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        auto data = FreshFolder("boot-version");
        // Written before the application is created, because the store must already hold these
        // values when it is checked ahead of Boot.
        WriteFile(data / "prefs.json", c.prefs);
        auto app = HeadlessApp(data);
        engine::PreferenceStore& prefs = app->runtime().platform().prefs();
        // Without this check the wipe cases would also pass if the file had never been read.
        ASSERT_TRUE(prefs.HasKey("coins"));
        app->Boot();
        ASSERT_TRUE(RunUntil(*app, [&] { return MainLoaded(*app); }));
        EXPECT_EQ(prefs.HasKey("coins"), c.keepsOther);
        if (!c.keepsOther)
            EXPECT_EQ(prefs.GetString("version"), "v.1.0");
        else
            EXPECT_EQ(prefs.GetString("version"), "anything");
    }
}

TEST(Boot, FailedIdentityIsLoggedAndTheBootGoesOnWithoutAnId) {
    auto data = FreshFolder("boot-no-id");
    // A folder where the identity file should be: the local source cannot read or write it.
    std::filesystem::create_directories(data / Tolvan::Application::Identity::LocalIdentityProvider::kFileName /
                                        "blocked");
    std::vector<std::string> lines;
    // Added before the application exists, so lines from its creation are caught too. Each view is
    // copied into a string, as the test reads the lines after the boot.
    int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto app = HeadlessApp(data);
    app->Boot();
    // At most 1800 frames, 30 seconds of play at 60 frames a second.
    bool loaded = RunUntil(
        *app, [&] { return MainLoaded(*app); }, 60 * 30);
    // Removed before the assertion, which leaves the test on failure: the listener holds a
    // reference to the local lines and must not outlive them.
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(app->run().tools.AppSetID(), "");
    EXPECT_EQ(app->runtime().platform().prefs().GetString("version"), "v.1.0");
    bool failureLogged = false;
    for (const std::string& line : lines)
        failureLogged |= line.find("Failed to request application identity after 2 attempts") != std::string::npos;
    EXPECT_TRUE(failureLogged);
}

TEST(Boot, MissingLevelPackStopsWithAMessageAndNoGameScene) {
    // The pack is deleted from a copy, so the shipped assets stay whole for other tests.
    auto assets = CopyOfAssets("boot-no-pack-assets");
    std::filesystem::remove_all(assets / PreviewScene::kLevelPack);
    auto app = HeadlessApp(FreshFolder("boot-no-pack"), assets);
    app->Boot();
    BootLabel* label = Label(*app);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(RunUntil(
        *app, [&] { return label->text == PreviewScene::kPackFailedText; }, 120));
    // Two more seconds of frames after the message, so a late scene load or a label still being
    // animated would show up in the checks below.
    for (int i = 0; i < 120; ++i)
        app->RunFrame();
    EXPECT_FALSE(MainLoaded(*app));
    EXPECT_EQ(label->text, PreviewScene::kPackFailedText) << "the loading animation has stopped";
    EXPECT_EQ(app->run().MyLoadedAssetBundle, nullptr);
}
