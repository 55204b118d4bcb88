// Once the game has settled, a frame of ordinary play or of battle allocates nothing: every rule, the layout, the
// display's clearance, the agents' step and the pick-up keep their memory from frame to frame. Events still take
// memory (a save written, a shot fired, a unit's first hit), so a few frames of a long run may allocate; every frame
// did before, a hundred and more times.
#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "engine/allocation_count.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

constexpr int kMeasured = 600;

// The frames `step` runs, counted after `warm` frames of it.
template <class Step>
engine::testing::FrameAllocations CountFrames(int warm, Step step) {
    for (int i = 0; i < warm; ++i)
        step();
    engine::testing::FrameAllocations allocations;
    for (int i = 0; i < kMeasured; ++i) {
        allocations.Begin();
        step();
        allocations.End();
    }
    return allocations;
}

TEST(SteadyFrames, WalkingOnTheFirstStageAllocatesNothing) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 2s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    // From the base towards the squads and back, four seconds each way, as draw/play and frame/play walk.
    const engine::Vec3 ends[2] = {{0, 0, 10}, {0, 0, -10}};
    int frame = 0;
    const auto walk = [&] { ASSERT_TRUE(driver.HoldStickTowards(ends[(frame++ / 240) % 2])); };
    const engine::testing::FrameAllocations allocations = CountFrames(480, walk);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_LE(allocations.allocatingFrames(), kMeasured / 60) << allocations.total() << " allocations in all";
}

TEST(SteadyFrames, TheFirstBattleAllocatesNothing) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "first_building.playtest"));
    for (const char* step : {"steer 0 0 -4 0.5", "wait 1s", "tap AttackPad", "steer 0 0 14 1"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    ASSERT_TRUE(driver.game()->contexts().game.currentGameEntity().isCombatMode()) << "the battle is on";
    const engine::testing::FrameAllocations allocations = CountFrames(240, [&] { driver.game()->RunFrame(); });
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_LE(allocations.allocatingFrames(), kMeasured / 20) << allocations.total() << " allocations in all";
}

}  // namespace
