/*
 * Steps headless runtimes a frame at a time, each frame a sixtieth of a simulated second, and
 * checks what the frames have moved: a simulated tap to a button, tweens and coroutines on game
 * and real time, and the calendar kept in the data folder. Most tests start from an emptied
 * folder. The calendar tests run one runtime after another in the same folder, and the first must
 * be destroyed before the next opens what it left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/runtime.h"
#include "engine/engine_test_support.h"
#include "engine/platform/simulated_input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/world.h"
#include "engine/time/calendar.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

// Adds nothing to Graphic; it gives the button object a graphic without needing a sprite or text.
class Panel final : public Graphic {};

// Counts the seconds of each clock that its coroutines have waited through.
class Waiter final : public Behaviour {
public:
    int gameSeconds = 0;
    int realSeconds = 0;

protected:
    // Both loops run side by side from here, so any difference between the counts comes from the
    // clocks alone.
    void Start() override {
        StartCoroutine(CountGameSeconds());
        StartCoroutine(CountRealSeconds());
    }

private:
    Coroutine CountGameSeconds() {
        for (;;) {
            co_await WaitSeconds(1);
            // Counted after the wait, so a second only partly waited through does not show.
            ++gameSeconds;
        }
    }
    Coroutine CountRealSeconds() {
        for (;;) {
            co_await WaitRealSeconds(1);
            ++realSeconds;
        }
    }
};

std::filesystem::path FreshFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier run left under the same name, so a calendar found there cannot shift
    // the test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::unique_ptr<Runtime> Headless(const std::filesystem::path& folder) {
    RuntimeOptions options;
    options.headless = true;
    options.dataFolder = folder;
    options.window.size = {540, 960};
    auto runtime = Runtime::Create(options);
    EXPECT_TRUE(runtime.ok()) << (runtime.ok() ? "" : runtime.error().message);
    return std::move(runtime.value());
}

}  // namespace

TEST(Runtime, HeadlessFramesRouteASimulatedTapToAButton) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("runtime-tap"));
    World& world = runtime->world();
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddBehaviour<Canvas>();
    canvas.AddBehaviour<UiRect>();
    SceneObject& buttonObject = world.CreateObject("Start", &canvas.transform());
    auto& rect = buttonObject.AddBehaviour<UiRect>();
    rect.SetSizeDelta({400, 200});  // centred on the canvas
    buttonObject.AddBehaviour<Panel>();
    int clicks = 0;
    buttonObject.AddBehaviour<UiButton>().onClick.push_back([&] { ++clicks; });

    // The middle of a 540 by 960 window, where the centred button lies. Press and release each get
    // a frame of their own, and the click is expected once the second has run.
    runtime->simulatedInput()->Press({270, 480});
    runtime->RunFrame();
    runtime->simulatedInput()->Release();
    runtime->RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST(Runtime, TimeScaleZeroStopsGameTimeButNotTheUnscaledClock) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("runtime-scale"));
    float scaled = 0, unscaled = 0;
    runtime->tweens().Value<float>(0, 1, 1.0f, engine::Ease::OutQuad, [&](float v) { scaled = v; });
    runtime->tweens().Value<float>(0, 1, 1.0f, engine::Ease::OutQuad, [&](float v) { unscaled = v; }).SetUnscaled(true);
    // Set before the first frame, so the scaled tween never advances and its value can be compared
    // with exactly zero.
    runtime->clock().SetTimeScale(0);
    for (int i = 0; i < 30; ++i)
        runtime->RunFrame();
    EXPECT_EQ(scaled, 0.0f);
    // Thirty frames are half a second, where OutQuad has reached 1 - 0.5 * 0.5 = 0.75, well clear
    // of the bound.
    EXPECT_GT(unscaled, 0.3f);
}

TEST(Runtime, CoroutinesWaitOnTheFrameClockInGameAndRealSeconds) {
    auto runtime = Headless(FreshFolder("flagstead-runtime-coroutines"));
    Waiter& waiter = runtime->world().CreateObject("Waiter").AddBehaviour<Waiter>();
    // Ending half a second past the last whole one keeps the counts from hanging on how the frame
    // times round.
    for (int i = 0; i < 150; ++i)  // 2.5 s
        runtime->RunFrame();
    EXPECT_EQ(waiter.gameSeconds, 2);
    EXPECT_EQ(waiter.realSeconds, 2);

    runtime->clock().SetTimeScale(0);
    // Two more real seconds make 4.5, so four waits are over, while game time stands at 2.5 and
    // its count at two.
    for (int i = 0; i < 120; ++i)
        runtime->RunFrame();
    EXPECT_EQ(waiter.gameSeconds, 2);
    EXPECT_EQ(waiter.realSeconds, 4);
}

// The calendar is written as the preference store writes: on a full disk the run ends with the calendar it had,
// which the next run in the folder takes up, rather than an empty file that it would refuse.
TEST(Runtime, AFullDiskLeavesTheSimulatedCalendarWhole) {
    auto folder = engine::testing::FreshFolder("runtime-clock-full");
    const std::filesystem::path calendar = folder / "simulated_clock.txt";
    {
        // The block destroys the runtime before its calendar is read and before another opens the
        // folder.
        auto runtime = engine::testing::HeadlessRuntime(folder);
        for (int i = 0; i < 60; ++i)
            runtime->RunFrame();
    }
    const std::string kept = engine::testing::ReadFile(calendar);
    ASSERT_FALSE(kept.empty());
    // The next calendar is written beside the old one, into a file that takes no byte, as on a full disk.
    std::filesystem::path next = calendar;
    next += ".tmp";
    // Every write to /dev/full fails for want of space, and the link leads whatever is written to
    // the temporary name there.
    std::filesystem::create_symlink("/dev/full", next);
    {
        auto runtime = engine::testing::HeadlessRuntime(folder);
        // Ten times as long as the first run, so a calendar that did get written would differ from
        // the one kept.
        for (int i = 0; i < 600; ++i)
            runtime->RunFrame();
    }
    // symlink_status looks at the link itself, so a link renamed over the calendar is caught here.
    // The check has to stop the test, because reading /dev/full never comes to an end.
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(calendar)))
        << "the failed write took the calendar's place";
    EXPECT_EQ(engine::testing::ReadFile(calendar), kept);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(next))) << "the failed write stays behind";
    EXPECT_NE(engine::testing::HeadlessRuntime(folder), nullptr) << "the next run refuses the folder";
    std::filesystem::remove_all(folder);
}

TEST(Runtime, TheSimulatedCalendarGoesOnAcrossRunsInOneDataFolder) {
    auto folder = engine::testing::FreshFolder("runtime-clock");
    // Outlives the first runtime, so its last date can be compared with the second's first.
    DateTime before;
    {
        auto runtime = engine::testing::HeadlessRuntime(folder);
        for (int i = 0; i < 600; ++i)
            runtime->RunFrame();
        before = runtime->dates().UtcNow();
    }
    auto runtime = engine::testing::HeadlessRuntime(folder);
    // No frame has run in the second runtime yet, so its date comes from what the first left in
    // the folder.
    EXPECT_NEAR(runtime->dates().UtcNow().SecondsSince(before), 0.0, 1.0);
    const RuntimeOptions defaults;
    auto start = ParseIso8601Utc(defaults.startDateUtc);
    ASSERT_TRUE(start);
    EXPECT_NEAR(before.SecondsSince(*start), 10.0, 1e-6) << "600 frames are ten simulated seconds";
}
