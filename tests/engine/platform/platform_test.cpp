/*
 * Runs a headless Platform on a temporary folder of its own and checks the frame cycle, the lock
 * on the folder and when preferences are saved. A frame is BeginFrame, which gives out the app
 * events and advances the input, then the test's own work, then EndFrame. Each platform lives in
 * an inner block, so it is shut down before the folder is opened again or removed.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/simulated_input.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Platform, HeadlessRunsWithoutAWindowAndSavesOnShutdown) {
    fs::path folder = fs::temp_directory_path() / ("flagstead_platform_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    PlatformOptions options;
    options.headless = true;
    options.dataFolder = folder;
    {
        auto platform = Platform::Create(options);
        ASSERT_TRUE(platform.ok()) << platform.error().message;
        Platform& p = *platform.value();
        EXPECT_EQ(p.window(), nullptr);
        EXPECT_FALSE(p.input().multiTouchEnabled());

        // A second copy on the same folder is turned away.
        auto second = Platform::Create(options);
        // The refusal depends on the first platform still being alive; after the block ends, the
        // same folder opens again.
        ASSERT_FALSE(second.ok());

        SimulatedInput finger(p.input());
        finger.Press({5, 6});
        EXPECT_TRUE(p.BeginFrame().empty());
        EXPECT_EQ(p.input().touch().phase, TouchPhase::Began);
        p.prefs().SetString("version", "v.1.0");
        p.EndFrame();
    }
    auto again = Platform::Create(options);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again.value()->prefs().GetString("version"), "v.1.0");
    // Shuts the platform down while its folder still exists, before the folder is removed.
    again.value().reset();
    fs::remove_all(folder);
}

TEST(Platform, ADriversFocusLossIsGivenOutOnceAndSavesAtOnce) {
    fs::path folder = fs::temp_directory_path() / ("flagstead_platform_events_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    PlatformOptions options;
    options.headless = true;
    options.dataFolder = folder;
    {
        auto platform = Platform::Create(options);
        ASSERT_TRUE(platform.ok()) << platform.error().message;
        Platform& p = *platform.value();
        p.prefs().SetInt("coins", 3);
        p.PushAppEvent({AppEventType::FocusLost});
        p.PushAppEvent({AppEventType::Resized, 960, 540});
        // Read before the frame starts, so the one expected hand-over counts whether it happens in
        // BeginFrame or in EndFrame.
        const std::int64_t handed = p.prefs().snapshotsHanded();
        EXPECT_EQ(p.BeginFrame(),
                  (std::vector<AppEvent>{{AppEventType::FocusLost}, {AppEventType::Resized, 960, 540}}));
        p.EndFrame();
        EXPECT_EQ(p.prefs().snapshotsHanded(), handed + 1);
        EXPECT_TRUE(p.BeginFrame().empty());
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
