/*
 * Checks that the frame clock keeps scaled game time apart from unscaled time, and that negative
 * scales and steps count as zero.
 */
#include "engine/time/frame_clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameClock, TimeScaleZeroStopsGameTimeButNotFrames) {
    FrameClock clock;
    EXPECT_EQ(clock.frameCount(), 0);
    clock.BeginFrame(0.5);
    EXPECT_DOUBLE_EQ(clock.time(), 0.5);

    clock.SetTimeScale(0);
    clock.BeginFrame(0.25);
    clock.BeginFrame(0.25);
    EXPECT_EQ(clock.frameCount(), 3);
    EXPECT_DOUBLE_EQ(clock.time(), 0.5);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.25f);
    // Unscaled time adds all three steps, 0.5 + 0.25 + 0.25, while game time stood still for the
    // last two.
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 1.0);

    clock.SetTimeScale(2);
    clock.BeginFrame(0.25);
    // The new scale touches only the new frame: 0.5 + 2 * 0.25 = 1.
    EXPECT_DOUBLE_EQ(clock.time(), 1.0);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f);
}

TEST(FrameClock, NegativeInputsAreClamped) {
    FrameClock clock;
    clock.SetTimeScale(-1);
    EXPECT_EQ(clock.timeScale(), 0.0f);
    clock.BeginFrame(-3);
    EXPECT_EQ(clock.unscaledTime(), 0.0);
    EXPECT_EQ(clock.frameCount(), 1);
}

}  // namespace
}  // namespace engine
