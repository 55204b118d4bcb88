#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacer, WaitsOutTheRestOfEachFrameAndResyncsWhenFarBehind) {
    ManualClock clock;
    FramePacer pacer(clock);
    pacer.SetTargetFrameRate(50);  // 20 ms frames
    EXPECT_DOUBLE_EQ(pacer.Schedule(0.0), 0.0);
    EXPECT_NEAR(pacer.Schedule(0.005), 0.015, 1e-9);  // a 5 ms frame waits 15 ms
    EXPECT_NEAR(pacer.Schedule(0.045), 0.0, 1e-9);    // a bit late: no wait, next frame still on the grid
    EXPECT_NEAR(pacer.Schedule(0.050), 0.010, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.Schedule(1.0), 0.0);  // far behind: start afresh
    EXPECT_NEAR(pacer.Schedule(1.001), 0.019, 1e-9);

    pacer.SetTargetFrameRate(0);
    EXPECT_DOUBLE_EQ(pacer.Schedule(1.002), 0.0);
}

}  // namespace
}  // namespace engine
