// The bridge's own destination rule: chasers out of reach are re-aimed every 0.2 s of game time, by their side's
// rule, and animal goals beyond a level obstacle are pulled back inside it.
#include "allies_test_support.h"
#include "game/units/animals/animal_views.h"
#include "game/units/pathfinding/ai_pathfinding_systems.h"

namespace allies_test {
namespace {

using engine::Vec3;

// Has no navigation or agents: the tests read the destinations that the rules write on the
// entities, so nothing here moves along a path.
class PathBridgeTest : public AlliesTest {
protected:
    void SetUp() override {
        Use<AiPathfindingSystems>(contexts, services);
        Start();
        StartPlay();
    }

    // The target is stored by its hash code, so it must be made first. One made by Target has no
    // range or target of its own and so does not chase.
    GameEntity Fighter(Vec3 p, bool bot, float range, GameEntity target) {
        GameEntity e = UnitAt(p);
        e.isAlive(true);
        (bot ? e.isBot(true) : e.isEnemy(true));
        e.AddAttackRange(range);
        e.AddAgroRangeTarget(target.hashCode().value);
        return e;
    }
    GameEntity Target(Vec3 p, bool bot) {
        GameEntity e = UnitAt(p);
        e.isAlive(true);
        (bot ? e.isBot(true) : e.isEnemy(true));
        return e;
    }
    // The destinations written in the frame that reaches the next 0.2 s step (the first unit's decides).
    std::vector<std::optional<Vec3>> NextDestinations(std::vector<GameEntity> units) {
        std::vector<std::optional<Vec3>> seen(units.size());
        // 0.2 s are 12 frames of 1/60 s, and the 13th covers rounding. The loop stops once the
        // first unit has a destination, so that unit should be one expected to get it; the others
        // are read in the same frame. Reading comes before Cleanup, while the written destination
        // is still there.
        for (int i = 0; i < 13 && !seen[0]; ++i) {
            clock.BeginFrame(1.0 / 60.0);
            systems.Execute();
            for (std::size_t u = 0; u < units.size(); ++u)
                if (units[u].hasAiPathSetDestination())
                    seen[u] = units[u].aiPathSetDestination().value;
            systems.Cleanup();
        }
        return seen;
    }
    std::optional<Vec3> NextDestination(GameEntity unit) { return NextDestinations({unit})[0]; }
};

TEST_F(PathBridgeTest, ChasersInReachOnTheGroundAreLeftAlone) {
    GameEntity enemy = Target({3, 0, 4}, false);
    GameEntity atEdge = Fighter({0, 0, 0}, true, 5.0f, enemy);                     // flat distance exactly 5
    GameEntity below = Fighter({3, -9, 4}, false, 1.0f, Target({3, 0, 4}, true));  // same flat spot, far below
    GameEntity far = Fighter({0, 0, 0}, true, 4.9f, enemy);
    // far leads the list because it alone is to be re-aimed: its range of 4.9 falls short of the
    // distance of 5. An equal range, as for atEdge, counts as in reach.
    const auto seen = NextDestinations({far, atEdge, below});
    EXPECT_TRUE(seen[0].has_value());
    EXPECT_FALSE(seen[1].has_value());
    EXPECT_FALSE(seen[2].has_value());
}

TEST_F(PathBridgeTest, BotsAimAtRandomPointsNearTheTargetAndEnemiesStopTheirRangeShort) {
    GameEntity enemy = Target({0, 0, 20}, false);
    GameEntity bot1 = Fighter({0, 0, 0}, true, 2.0f, enemy);
    GameEntity bot2 = Fighter({1, 0, 0}, true, 2.0f, enemy);
    GameEntity hero = Target({10, 0, 0}, true);
    // An enemy stops on the line to its target, one range short: the hero is at x = 10 and the
    // range is 4, which gives x = 6.
    GameEntity chaser = Fighter({0, 0, 0}, false, 4.0f, hero);

    const auto seen = NextDestinations({bot1, bot2, chaser});
    ASSERT_TRUE(seen[0] && seen[1] && seen[2]);
    const std::optional<Vec3> a = seen[0];
    const Vec3 b = *seen[1];
    EXPECT_FLOAT_EQ(a->y, 0.0f);
    // A bot's point lies within 0.9 of its range around the target, here 1.8 from (0, 0, 20), so a
    // bot that gets there is in reach.
    EXPECT_LE(glm::length(Vec3{a->x, 0, a->z - 20}), 0.9f * 2.0f + 1e-4f);
    EXPECT_LE(glm::length(Vec3{b.x, 0, b.z - 20}), 0.9f * 2.0f + 1e-4f);
    // Both bots have the same target and range, so equal points would mean that they share one
    // draw.
    EXPECT_NE(*a, b);
    const Vec3 c = *seen[2];
    EXPECT_NEAR(c.x, 6.0f, 1e-4f);
    EXPECT_NEAR(c.z, 0.0f, 1e-4f);
}

TEST_F(PathBridgeTest, NothingIsRenewedBetweenStepsOrWhileGameTimeStands) {
    GameEntity enemy = Target({0, 0, 20}, false);
    GameEntity bot = Fighter({0, 0, 0}, true, 2.0f, enemy);
    ASSERT_TRUE(NextDestination(bot).has_value());
    clock.SetTimeScale(0.0f);
    Frame();
    // 13 frames are about 0.217 s of real time, enough for a step if the rule went by that clock.
    EXPECT_FALSE(NextDestination(bot).has_value());
}

TEST_F(PathBridgeTest, AnAnimalGoalBeyondAnObstacleIsPulledBackOnBothAxes) {
    GameEntity hero = Target({4, 0, 4}, true);
    hero.isPlayer(true);
    // Target marked the hero as a bot; that is taken back so that it counts as the player alone.
    hero.isBot(false);
    hero.AddPlayerView(engine::Ref<PlayerView>());
    engine::SceneObject& point = world.CreateObject("AnimalPoint");
    point.transform().SetPosition({4, 0, 4});
    engine::SceneObject& body = world.CreateObject("dog");
    Animal& view = body.AddBehaviour<Animal>();
    // The goal may stray from the animal point by this much, which is why the checks below allow
    // 0.01.
    view.offset = 0.01f;
    GameEntity animal = UnitAt({-8, 0, -8});
    animal.isAnimal(true);
    animal.isAlive(true);
    animal.AddAnimalView(engine::Ref<Animal>(&view));
    animal.AddAgroRangeTarget(hero.hashCode().value);
    animal.AddPlayerAnimalPoint(engine::Ref<engine::SceneObject>(&point));

    const std::optional<Vec3> free = NextDestination(animal);
    ASSERT_TRUE(free.has_value());
    EXPECT_NEAR(free->x, 4.0f, 0.01f);
    EXPECT_NEAR(free->z, 4.0f, 0.01f);

    engine::SceneObject& rock = world.CreateObject("rock");
    rock.transform().SetPosition({3, 0, 3});
    // The level and its obstacle are added only now, so the first destination was found with
    // nothing in the way.
    GameEntity level = contexts.game.CreateEntity();
    level.isLevel(true);
    level.AddLevelObstacles({engine::Ref<engine::SceneObject>(&rock)});
    const std::optional<Vec3> clamped = NextDestination(animal);
    ASSERT_TRUE(clamped.has_value());
    // The animal comes from (-8, 0, -8) and the rock at 3 lies before the goal at 4, so each axis
    // is cut to 3 - 0.5 = 2.5.
    EXPECT_FLOAT_EQ(clamped->x, 2.5f);
    EXPECT_FLOAT_EQ(clamped->z, 2.5f);
}

}  // namespace
}  // namespace allies_test
