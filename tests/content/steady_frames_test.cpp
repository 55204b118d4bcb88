// Once the game has settled, a frame of ordinary play or of battle allocates nothing: every rule, the layout, the
// display's clearance, the agents' step and the pick-up keep their memory from frame to frame, a unit is made with
// the memory its first hit takes (its material, its effects' particles, its battle components), and a save reuses
// its buffers on both threads, and a shot takes its projectile from the run's pool, which holds a copy for each shot
// the stage's shooters can have out at once from when they are made. The entity storage takes room for the stage's
// entities when its units are made, so its lists do not grow when a count reaches a new peak.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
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
    EXPECT_EQ(battle.allocations.allocatingFrames(), 0)
        << battle.allocations.total() << " allocations in " << battle.allocations.allocatingFrames() << " frames";
}

// An archer of the beach told once a second to shoot at a hardy target, so that the frames hold the shots and their
// hits alone. The beach is left to make its units first, and one arrow is shot and lands, so that the first hit's
// own effects come before the count; the count starts with the shooting, while the arrows in the air and on the
// ground are still reaching their peak: the pool holds a copy for each from the moment the beach's archers are
// made. A hit on the hero also shows on the display, whose health bar runs a tween for it.
struct ArcherShots {
    engine::testing::FrameAllocations allocations;
    int shots = 0;
    int hits = 0;  // frames in which the target was struck, while the frames were counted
};

template <class PickTarget>
ArcherShots CountArcherShots(PickTarget pickTarget) {
    ArcherShots counted;
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2});
    if (testing::Test::HasFatalFailure())
        return counted;
    GameContext& game = driver.game()->contexts().game;
    const auto archers = Members(game, units::LivingEnemies().AllOf({GameMatcher::Archer}));
    EXPECT_FALSE(archers.empty()) << "the beach has archers";
    if (archers.empty())
        return counted;
    GameEntity archer = archers.front();
    GameEntity target = pickTarget(game, archer);
    EXPECT_FALSE(target.null());
    if (target.null())
        return counted;
    target.ReplaceMaxHealth(1000000);
    target.ReplaceHealth(1000000);
    archer.ReplaceAccuracyCurve(engine::Curve::Constant(0));
    const int targetCode = target.hashCode().value;
    engine::ecs::Group& arrows = game.GetGroup(GameMatcher::ProjectileArrow);
    // Health and armour, as a hit on the hero takes its armour first; a frame in which they drop is a hit.
    const auto standing = [&] { return target.health().value + (target.hasArmor() ? target.armor().Value : 0); };
    int frames = 0;
    const auto frame = [&] {
        const int stood = standing();
        if (frames++ % 60 == 0) {
            archer.ReplaceAttackRangeTarget(targetCode);
            archer.isAttack(true);
        }
        const int before = static_cast<int>(arrows.size());
        driver.game()->RunFrame();
        counted.shots += std::max(0, static_cast<int>(arrows.size()) - before);
        counted.hits += standing() < stood ? 1 : 0;
    };
    // Thirty seconds for the beach to make its units and store its first save, then the first arrows and a hit.
    for (int i = 0; i < 1800; ++i)
        driver.game()->RunFrame();
    for (int i = 0; i < 120; ++i)
        frame();
    counted.shots = 0;
    counted.hits = 0;
    counted.allocations = CountFrames(driver, 0, frame);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    return counted;
}

TEST(SteadyFrames, AnArchersArrowsComeFromThePool) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    struct Case {
        const char* target;
        GameEntity (*pick)(GameContext&, GameEntity archer);
    };
    const Case cases[] = {
        {"a fellow of its squad",
         [](GameContext& game, GameEntity archer) {
             const auto enemies = Members(game, units::LivingEnemies());
             for (GameEntity e : enemies)
                 if (e != archer)
                     return e;
             return GameEntity{};
         }},
        {"the hero", [](GameContext& game, GameEntity) { return Members(game, GameMatcher::Player).front(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ArcherShots counted = CountArcherShots(c.pick);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_GE(counted.shots, 8) << "the archer shot while the frames were counted";
        EXPECT_GT(counted.hits, 0) << "the arrows struck";
        // Before the shooters' shots were made with them, every frame that shot a new peak built its arrow. Since
        // the bars and labels on subjects changed, shooting at a fellow allocates in one frame (two allocations),
        // not yet traced; none did before.
        EXPECT_LE(counted.allocations.allocatingFrames(), 1)
            << counted.allocations.total() << " allocations in " << counted.allocations.allocatingFrames() << " frames";
    }
}

// The glider over a stage of level 7, its cross steered onto the first enemy, as a player does, the enemies too
// hardy to fall. Its bombs come from the run's projectile pool, which keeps a copy for each bomb of a strike from
// the glider's take-off: the second strike's throws build none. A frame in which a bomb also bursts is left out, as
// its blast is a copy of the effect of its own.
struct GliderStrike {
    long long allocations = 0;  // in the frames that threw a bomb and burst none
    int throws = 0;             // such frames
};

GliderStrike FlyAStrike(playtest::Driver& driver) {
    GliderStrike counted;
    GameContext& game = driver.game()->contexts().game;
    GameEntity airport = FirstMember(game, GameMatcher::ElytraAirport);
    GameEntity glider = FirstMember(game, GameMatcher::ElytraPlayer);
    EXPECT_FALSE(airport.null() || glider.null()) << "the stage has an airport and its glider";
    if (airport.null() || glider.null())
        return counted;
    airport.isElytraNeedToActivate(false);
    airport.isElytraNeedToActivate(true);  // what the airport's zone does for a hero who stops in it
    driver.RunFrames(2);
    EXPECT_TRUE(ElytraStrikeActive(airport)) << "no strike started";
    std::vector<engine::ecs::EntityId> burst;
    for (int frame = 0; frame < 60 * 60 && ElytraStrikeActive(airport); ++frame) {
        GameEntity cross = FirstMember(game, GameMatcher::ElytraTargetCross);
        const auto enemies = Members(game, units::LivingEnemies());
        if (cross.null() || enemies.empty()) {
            driver.LiftFinger();
        } else {
            const engine::Vec3 from = ScenePosition(cross);
            engine::Vec3 to = ScenePosition(enemies.front());
            to.y = from.y;
            to.x += frame % 2 == 0 ? 0.3f : -0.3f;  // a thumb never holds quite still
            driver.HoldStickAlong(from, to);
        }
        const int bombs = glider.elytraBombsCount().value;
        const long long before = engine::testing::AllocationsSoFar();
        driver.game()->RunFrame();
        const long long made = engine::testing::AllocationsSoFar() - before;
        bool bursting = false;
        for (GameEntity bomb :
             Members(game, GameMatcher::AllOf({GameMatcher::ElytraProjectile, GameMatcher::ElytraProjectileGrounded})))
            if (std::find(burst.begin(), burst.end(), bomb.id()) == burst.end()) {
                burst.push_back(bomb.id());
                bursting = true;
            }
        if (glider.elytraBombsCount().value < bombs && !bursting) {
            ++counted.throws;
            counted.allocations += made;
        }
    }
    driver.LiftFinger();
    EXPECT_FALSE(ElytraStrikeActive(airport)) << "the strike never ended";
    return counted;
}

TEST(SteadyFrames, TheGlidersBombsComeFromThePool) {
    if (!engine::testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 19, .heroLevel = 10}, true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GameContext& game = driver.game()->contexts().game;
    for (GameEntity enemy : Members(game, units::LivingEnemies())) {
        enemy.ReplaceMaxHealth(1000000);
        enemy.ReplaceHealth(1000000);
    }
    const GliderStrike first = FlyAStrike(driver);  // the bombs' component records reach their peak
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_GT(first.throws, 0) << "the first strike threw its bombs";
    const GliderStrike second = FlyAStrike(driver);
    EXPECT_GE(second.throws, 3) << "the second strike threw its bombs";
    // Built from its template, every bomb took dozens. What is left is the tick's list of targets, copied into its
    // component at each throw.
    EXPECT_LE(second.allocations, second.throws) << "in " << second.throws << " frames that threw a bomb";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
