// Once the game has settled, a frame of ordinary play or of battle allocates nothing: every rule, the layout, the
// display's clearance, the agents' step and the pick-up keep their memory from frame to frame, a unit is made with
// the memory its first hit takes (its material, its effects' particles, its battle components), and a save reuses
// its buffers on both threads. In the battle one frame may still grow the entity storage's lists (a group or a
// flag's table reaching a new peak); every frame allocated before, a hundred and more times.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/allocation_count.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "root/driver_test_support.h"

namespace {

constexpr int kMeasured = 600;

// The frames `step` runs, counted after `warm` frames of it. The save written so far is on disk first: the store
// writes on its own thread at a second of real time, so on a busy machine the first write of the run, which opens
// its files, could otherwise fall among the counted frames.
template <class Step>
engine::testing::FrameAllocations CountFrames(playtest::Driver& driver, int warm, Step step) {
    for (int i = 0; i < warm; ++i)
        step();
    EXPECT_TRUE(driver.runtime()->platform().prefs().Flush());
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
    const engine::testing::FrameAllocations allocations = CountFrames(driver, 480, walk);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(allocations.allocatingFrames(), 0)
        << allocations.total() << " allocations in " << allocations.allocatingFrames() << " frames";
}

TEST(SteadyFrames, TheFirstBattleAllocatesNothing) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    // The stage's own squads against the bots of the camp, as frame/battle fights, every fighter too hardy to
    // fall while the frames are counted: a death, its coin and the stage's end are events, not a steady frame.
    GameContext& game = driver.game()->contexts().game;
    const auto fighters = Members(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive, GameMatcher::Health})
                                            .AnyOf({GameMatcher::Bot, GameMatcher::Enemy}));
    ASSERT_FALSE(fighters.empty());
    for (GameEntity unit : fighters) {
        unit.ReplaceMaxHealth(1000000);
        unit.ReplaceHealth(1000000);
    }
    game.CreateEntity().isBattleStart(true);
    // Long enough for the lines to meet and every unit to have struck and been struck once.
    const engine::testing::FrameAllocations allocations = CountFrames(driver, 900, [&] { driver.game()->RunFrame(); });
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_TRUE(game.currentGameEntity().isCombatMode()) << "the battle was on";
    EXPECT_LE(allocations.allocatingFrames(), 1)
        << allocations.total() << " allocations in " << allocations.allocatingFrames() << " frames";
}

}  // namespace
