#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/runtime.h"
#include "engine/engine_test_support.h"
#include "engine/platform/simulated_input.h"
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

class Panel final : public Graphic {};

}  // namespace

TEST(Runtime, HeadlessFramesRouteASimulatedTapToAButton) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("runtime-tap"));
    World& world = runtime->world();
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddBehaviour<Canvas>();
    canvas.AddBehaviour<UiRect>();
    SceneObject& buttonObject = world.CreateObject("Start", &canvas.transform());
    auto& rect = buttonObject.AddBehaviour<UiRect>();
    rect.sizeDelta = {400, 200};  // centred on the canvas
    buttonObject.AddBehaviour<Panel>();
    int clicks = 0;
    buttonObject.AddBehaviour<UiButton>().onClick.push_back([&] { ++clicks; });

    runtime->simulatedInput()->Press({270, 480});
    runtime->RunFrame();
    runtime->simulatedInput()->Release();
    runtime->RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST(Runtime, TimeScaleZeroStopsGameTimeButNotTheUnscaledClock) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("runtime-scale"));
    float scaled = 0, unscaled = 0;
    runtime->tweens().Value<float>(0, 1, 1.0f, [&](float v) { scaled = v; });
    runtime->tweens().Value<float>(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetUnscaled(true);
    runtime->clock().SetTimeScale(0);
    for (int i = 0; i < 30; ++i)
        runtime->RunFrame();
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_GT(unscaled, 0.3f);
}

TEST(Runtime, TheSimulatedCalendarGoesOnAcrossRunsInOneDataFolder) {
    auto folder = engine::testing::FreshFolder("runtime-clock");
    DateTime before;
    {
        auto runtime = engine::testing::HeadlessRuntime(folder);
        for (int i = 0; i < 600; ++i)
            runtime->RunFrame();
        before = runtime->dates().UtcNow();
    }
    auto runtime = engine::testing::HeadlessRuntime(folder);
    EXPECT_NEAR(runtime->dates().UtcNow().SecondsSince(before), 0.0, 1.0);
    const RuntimeOptions defaults;
    auto start = ParseIso8601Utc(defaults.startDateUtc);
    ASSERT_TRUE(start);
    EXPECT_NEAR(before.SecondsSince(*start), 10.0, 1e-6) << "600 frames are ten simulated seconds";
}
