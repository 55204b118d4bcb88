// Once the game has settled, a frame of ordinary play or of battle allocates nothing: every rule, the layout, the
// display's clearance, the agents' step and the pick-up keep their memory from frame to frame, a unit is made with
// the memory its first hit takes (its material, its effects' particles, its battle components), and a save reuses
// its buffers on both threads, and a shot takes its projectile from the run's pool. In a battle one or two frames
// may still grow the entity storage's lists (a group or a collector reaching a new peak).
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/allocation_count.h"
#include "engine/core/curve.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

namespace {

constexpr int kMeasured = 600;

// The frames `step` runs, counted after `warm` frames of it. The save written so far is on disk first: the store
// writes on its own thread at a second of real time, so on a busy machine the first write of the run, which opens
// its files and stores each key of the new profile for the first time, could otherwise fall among the counted
// frames.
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

// The stage's own squads against the bots of the camp, as frame/battle fights, every fighter too hardy to fall
// while the frames are counted: a death, its coin and the stage's end are events, not a steady frame. Shots are
// counted as projectiles that appear; each comes from the pool once the battle has made as many as it keeps in the
// air and on the ground.
struct SteadyBattle {
    engine::testing::FrameAllocations allocations;
    int shots = 0;
};

SteadyBattle CountBattleFrames(playtest::Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    const auto fighters = Members(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive, GameMatcher::Health})
                                            .AnyOf({GameMatcher::Bot, GameMatcher::Enemy}));
    EXPECT_FALSE(fighters.empty());
    for (GameEntity unit : fighters) {
        unit.ReplaceMaxHealth(1000000);
        unit.ReplaceHealth(1000000);
    }
    game.CreateEntity().isBattleStart(true);
    engine::ecs::Group& projectiles = game.GetGroup(GameMatcher::Projectile);
    SteadyBattle battle;
    const auto frame = [&] {
        const int before = static_cast<int>(projectiles.size());
        driver.game()->RunFrame();
        battle.shots += std::max(0, static_cast<int>(projectiles.size()) - before);
    };
    // Long enough for the lines to meet, every unit to have struck and been struck once, and the first shots to
    // have landed and been cleared away.
    for (int i = 0; i < 900; ++i)
        frame();
    battle.shots = 0;
    battle.allocations = CountFrames(driver, 0, frame);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_TRUE(game.currentGameEntity().isCombatMode()) << "the battle was on";
    return battle;
}

TEST(SteadyFrames, TheFirstBattleAllocatesNothing) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    const SteadyBattle battle = CountBattleFrames(driver);
    EXPECT_LE(battle.allocations.allocatingFrames(), 1)
        << battle.allocations.total() << " allocations in " << battle.allocations.allocatingFrames() << " frames";
}

// An archer of the beach told once a second to shoot at a hardy fellow of its squad, so that the frames hold the
// shots and their hits alone (a hit on the hero also shows on the display and is saved): each arrow comes from the
// pool once as many as fly and lie on the ground at a time were made.
TEST(SteadyFrames, AnArchersArrowsComeFromThePool) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GameContext& game = driver.game()->contexts().game;
    const auto archers = Members(game, units::LivingEnemies().AllOf({GameMatcher::Archer}));
    ASSERT_FALSE(archers.empty()) << "the beach has archers";
    GameEntity archer = archers.front();
    const auto enemies = Members(game, units::LivingEnemies());
    ASSERT_GE(enemies.size(), 2u);
    GameEntity target = enemies[0] == archer ? enemies[1] : enemies[0];
    target.ReplaceMaxHealth(1000000);
    target.ReplaceHealth(1000000);
    archer.ReplaceAccuracyCurve(engine::Curve::Constant(0));
    const int targetCode = target.hashCode().value;
    engine::ecs::Group& arrows = game.GetGroup(GameMatcher::ProjectileArrow);
    int frames = 0, shots = 0;
    const auto frame = [&] {
        if (frames++ % 60 == 0) {
            archer.ReplaceAttackRangeTarget(targetCode);
            archer.isAttack(true);
        }
        const int before = static_cast<int>(arrows.size());
        driver.game()->RunFrame();
        shots += std::max(0, static_cast<int>(arrows.size()) - before);
    };
    // Thirty seconds: the beach has made its units, and the first arrows have landed and been cleared away, so
    // later ones find a parked copy.
    for (int i = 0; i < 1800; ++i)
        frame();
    shots = 0;
    const engine::testing::FrameAllocations allocations = CountFrames(driver, 0, frame);
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_GE(shots, 8) << "the archer shot while the frames were counted";
    // Each shot made its arrow from the template before, in every frame that shot. What still allocates here is
    // the entity storage's lists reaching a new peak, in one or two frames of the 600.
    EXPECT_LE(allocations.allocatingFrames(), 2)
        << allocations.total() << " allocations in " << allocations.allocatingFrames() << " frames";
}

}  // namespace
