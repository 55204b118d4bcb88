/*
 * Runs NavWorld on its own, without scene objects or colliders: the tests hand it a NavGeometry,
 * add agents, set destinations and advance it with fixed 1/60 s steps. New geometry only takes
 * effect at RebuildIfNeeded or the next Step, so the fixture builds at once while the geometry and
 * determinism tests leave it to Step. Agents are addressed by id, and what they did is read back
 * through state(id). Expected lengths and times follow from the hand-placed walls, so moving a
 * wall means working out the bounds again.
 */
#include "engine/nav/nav_world.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/nav_test_level.h"

namespace engine {
namespace {

using test::AddGround;
using test::Wall;

// Frame budgets below are written as 60 * seconds at this step, so 60 * 15 is fifteen simulated
// seconds.
constexpr float kDt = 1.0f / 60.0f;
const Quat kFacingZ{1, 0, 0, 0};

// Sums the straight legs between corners. An empty or one-corner path gives 0, because the loop
// starts at the second corner.
float PathLength(const std::vector<Vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// Steps until the agent reports reached or the frame budget is spent; calls `each` after every step.
int StepUntilReached(NavWorld& nav, NavAgentId id, int maxFrames, const std::function<void()>& each = {}) {
    // Frames count from 1, so a success is positive and callers can test for > 0. The callback
    // runs before the reached check, so the arriving step is examined as well.
    for (int frame = 1; frame <= maxFrames; ++frame) {
        nav.Step(kDt);
        if (each)
            each();
        if (nav.state(id).reached)
            return frame;
    }
    return -1;
}

class NavWorldTest : public ::testing::Test {
protected:
    // SetGeometry alone builds nothing; the explicit rebuild gives agents added right afterwards a
    // mesh to stand on. An ASSERT in here leaves only this helper, not the test that called it.
    void Build(NavGeometry geometry) {
        nav.SetGeometry(std::move(geometry));
        nav.RebuildIfNeeded();
        ASSERT_TRUE(nav.hasMesh());
    }
    NavWorld nav;
};

TEST_F(NavWorldTest, WalksRoundAnObstacleWithoutEnteringIt) {
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    // The wall is 8 m wide on ground 20 m wide, which leaves 6 m free at either end.
    level.obstacles.push_back(Wall(-4.0f, -0.5f, 4.0f, 0.5f));
    Build(level);

    NavAgentId id = nav.AddAgent(Vec3(0, 0, -6), kFacingZ);
    nav.SetDestination(id, Vec3(0, 0, 6));
    ASSERT_TRUE(nav.state(id).hasPath);
    // The straight line is 12 m. Round a wall corner it is at least 2 * sqrt(4² + 5.5²) + 1, about
    // 14.6 m, so 12.5 separates a bent path from one that ignores the wall.
    EXPECT_GT(nav.state(id).remainingDistance, 12.5f) << "the path must bend round the wall";

    int frames = StepUntilReached(nav, id, 60 * 15, [&] {
        // The comparisons are strict, so touching the wall's face is allowed. A failed ASSERT
        // returns from the lambda only, and the walk goes on.
        Vec3 p = nav.state(id).position;
        ASSERT_FALSE(p.x > -4.0f && p.x < 4.0f && p.z > -0.5f && p.z < 0.5f)
            << "inside the wall at " << p.x << "," << p.z;
    });
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(nav.state(id).position.z, 6.0f, 0.25f);
    EXPECT_NEAR(nav.state(id).position.y, 0.0f, 1e-4f) << "flat ground stays at its height";
}

TEST_F(NavWorldTest, OpeningADoorShortensThePathAndLetsTheAgentThrough) {
    // A wall across the level; the door fills its only gap.
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    // The two walls leave a gap from x = -1.5 to 1.5. Closed is a copy with a third box that fills
    // it exactly, so level stays the open version for later.
    level.obstacles.push_back(Wall(-10.0f, -0.5f, -1.5f, 0.5f));
    level.obstacles.push_back(Wall(1.5f, -0.5f, 10.0f, 0.5f));
    NavGeometry closed = level;
    closed.obstacles.push_back(Wall(-1.5f, -0.5f, 1.5f, 0.5f));
    Build(closed);

    NavAgentId id = nav.AddAgent(Vec3(0, 0, -6), kFacingZ);
    // With the far side cut off the agent still gets a path, but arriving at the end of it must
    // not count as reaching the destination.
    nav.SetDestination(id, Vec3(0, 0, 6));
    EXPECT_TRUE(nav.state(id).hasPath) << "a path to the nearest reachable point";
    EXPECT_FALSE(nav.state(id).reached);
    EXPECT_EQ(StepUntilReached(nav, id, 60 * 5), -1) << "the closed door holds the agent back";
    EXPECT_LT(nav.state(id).position.z, -0.5f);

    // The destination is not set again: the step that builds the new area must also give the
    // waiting agent its new path. The build count is then 2, one from Build and one from this
    // step.
    nav.SetGeometry(level);
    nav.Step(kDt);
    EXPECT_EQ(nav.buildCount(), 2);
    // Both ends lie on x = 0 and the gap is centred there, so the path is the straight 12 m from z
    // = -6 to z = 6.
    EXPECT_NEAR(PathLength(nav.FindPath(Vec3(0, 0, -6), Vec3(0, 0, 6))), 12.0f, 0.3f);
    ASSERT_GT(StepUntilReached(nav, id, 60 * 5), 0) << "the agent walks on once the door is open";
    EXPECT_NEAR(nav.state(id).position.z, 6.0f, 0.25f);
}

TEST_F(NavWorldTest, AnAgentOnTheLongWayRoundTakesADoorThatOpens) {
    // The wall leaves a way round at its right end; the door in the middle is the short way.
    NavGeometry open;
    AddGround(open, -10, 10, -10, 10);
    open.obstacles.push_back(Wall(-10.0f, -0.5f, -1.5f, 0.5f));
    // This wall ends at x = 7, so 3 m stay open at the right edge even with the door closed.
    open.obstacles.push_back(Wall(1.5f, -0.5f, 7.0f, 0.5f));
    NavGeometry closed = open;
    closed.obstacles.push_back(Wall(-1.5f, -0.5f, 1.5f, 0.5f));
    Build(closed);

    NavAgentId id = nav.AddAgent(Vec3(0, 0, -6), kFacingZ);
    nav.SetDestination(id, Vec3(0, 0, 6));
    nav.Step(kDt);
    ASSERT_TRUE(nav.state(id).hasPath);
    // Round the wall's end the way is at least 2 * sqrt(7² + 5.5²) + 1, about 18.8 m, against 12 m
    // through the door. The bounds 18 and 12.5 tell the two routes apart.
    EXPECT_GT(nav.state(id).remainingDistance, 18.0f);

    nav.SetGeometry(open);
    // The agent already has a valid path here, so it must be searched again because the area
    // changed and not because the path failed.
    nav.Step(kDt);
    EXPECT_LT(nav.state(id).remainingDistance, 12.5f) << "the path goes through the door at once";
}

// Path agents keep their agent's state rather than look it up: it must stay where it is while others come and go,
// the area is built again and the agent walks.
TEST_F(NavWorldTest, AnAgentsStateStaysPutWhileTheAgentLives) {
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    Build(level);
    NavAgentId id = nav.AddAgent(Vec3(0, 0, -6), kFacingZ);
    // Plain addresses are kept on purpose of comparison: they must still be the same after the
    // additions, removals and rebuild below.
    const NavAgentState* kept = &nav.state(id);
    NavAgentParams* keptParams = &nav.params(id);
    std::vector<NavAgentId> others;
    // Two hundred additions are enough to make a plain growing array move its elements. The starts
    // repeat every 16 agents, so many of them share a spot.
    for (int i = 0; i < 200; ++i)
        others.push_back(nav.AddAgent(Vec3(-8.0f + static_cast<float>(i % 16), 0, 8.0f), kFacingZ));
    // Removing every second one leaves gaps between living agents, which storage that closes up
    // its gaps would fill by moving them.
    for (int i = 0; i < 200; i += 2)
        nav.RemoveAgent(others[static_cast<std::size_t>(i)]);
    level.obstacles.push_back(Wall(-4.0f, -0.5f, 4.0f, 0.5f));
    Build(level);
    nav.SetDestination(id, Vec3(0, 0, 6));
    for (int frame = 0; frame < 30; ++frame)
        nav.Step(kDt);
    EXPECT_EQ(&nav.state(id), kept);
    EXPECT_EQ(&nav.params(id), keptParams);
    // Reading through the old pointer shows that the steps write to this very state and not to a
    // newer copy elsewhere.
    EXPECT_GT(kept->position.z, -6.0f + 0.1f) << "the kept state is the live one";
}

TEST_F(NavWorldTest, ReachedIsFalseAtOnceForAFarDestinationAndTrueAtOnceForTheOwnPlace) {
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    Build(level);
    NavAgentId id = nav.AddAgent(Vec3(0, 0, 0), kFacingZ);

    // SetDestination itself must settle path, distance and reached, since no step comes between
    // the call and the checks.
    nav.SetDestination(id, Vec3(0, 0, 0));
    EXPECT_TRUE(nav.state(id).reached) << "no step needed for where the agent stands";

    nav.SetDestination(id, Vec3(6, 0, 6));
    EXPECT_FALSE(nav.state(id).reached) << "a new far destination is not reached in the frame it is set";
    // Over open ground the path is the diagonal: 6² + 6² = 72, about 8.49 m.
    EXPECT_NEAR(nav.state(id).remainingDistance, std::sqrt(72.0f), 0.05f);
    nav.Step(kDt);
    EXPECT_FALSE(nav.state(id).reached);

    ASSERT_GT(StepUntilReached(nav, id, 60 * 5), 0);
    EXPECT_LE(nav.state(id).remainingDistance, NavAgentParams{}.stoppingDistance);
}

TEST_F(NavWorldTest, DestinationOffTheAreaIsSnappedToIt) {
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    level.obstacles.push_back(Wall(-1.0f, 4.0f, 1.0f, 6.0f));
    Build(level);
    NavAgentId id = nav.AddAgent(Vec3(0, 0, -5), kFacingZ);
    nav.SetDestination(id, Vec3(0, 0, 5));  // the centre of the obstacle
    ASSERT_TRUE(nav.state(id).hasPath);
    Vec3 snapped = nav.state(id).destination;
    // The obstacle reaches 1 m from its centre (0, 5) on both axes, so being more than 1 m off on
    // either one is enough to be outside.
    EXPECT_TRUE(std::abs(snapped.x) > 1.0f || std::abs(snapped.z - 5.0f) > 1.0f) << "outside the obstacle";
    // Arrival is measured against the snapped point; against the requested one, inside the
    // obstacle, the agent could not get there.
    ASSERT_GT(StepUntilReached(nav, id, 60 * 8), 0);

    // Beyond the edge of the ground: snapped inside it, keeping the agent clear of the drop.
    nav.SetDestination(id, Vec3(12, 0, 0));
    ASSERT_TRUE(nav.state(id).hasPath);
    // The ground ends at x = 10 and the walkable area stops an agent radius short of that. The
    // lower bound of 9 below makes sure the point was moved to the near edge and not further
    // inland.
    EXPECT_LE(nav.state(id).destination.x, 10.0f - NavBuildSettings{}.agentRadius + 0.01f);
    EXPECT_GT(nav.state(id).destination.x, 9.0f);
}

TEST_F(NavWorldTest, TeleportMovesTheAgentAndSearchesItsPathAgain) {
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    Build(level);
    NavAgentId id = nav.AddAgent(Vec3(-6, 0, -6), kFacingZ);
    nav.SetDestination(id, Vec3(6, 0, 6));
    // Half a second of walking gives the agent speed, so the zero velocity after the teleport is a
    // real change.
    for (int i = 0; i < 30; ++i)
        nav.Step(kDt);
    ASSERT_GT(glm::length(nav.state(id).velocity), 1.0f);

    nav.Teleport(id, Vec3(6, 3, 5));  // above the ground: snapped down onto it
    EXPECT_NEAR(nav.state(id).position.x, 6.0f, 1e-4f);
    EXPECT_NEAR(nav.state(id).position.y, 0.0f, 1e-4f);
    EXPECT_EQ(nav.state(id).velocity, Vec3(0.0f));
    // From (6, 0, 5) to (6, 0, 6) is 1 m. No step has run since the teleport, so the distance must
    // be brought up to date within the call.
    EXPECT_NEAR(nav.state(id).remainingDistance, 1.0f, 0.01f);
    ASSERT_GT(StepUntilReached(nav, id, 60), 0);
    EXPECT_LT(nav.state(id).position.z, 6.5f);
}

// A short teleport keeps the path instead of searching it again, and must land where a fresh placement would:
// on the spot over open ground or up in the air, at the nearest walkable point when the spot lies in an obstacle.
TEST(NavWorldTeleport, AShortTeleportLandsWhereAFreshAgentWouldStand) {
    struct Case {
        const char* what;
        Vec3 to;
    };
    // Measured from the start at (-4, 0, -2.2), the first case moves about 0.11 m and the last
    // about 2.15 m. The wall's near face is at z = -1.5.
    const Case cases[] = {
        {"a few centimetres over open ground", Vec3(-4.05f, 0, -2.3f)},
        {"up in the air, as a knock-back jump", Vec3(-3.8f, 1.5f, -2.4f)},
        {"into the wall, slantwise", Vec3(-3.8f, 0, -1.8f)},
        {"further than a slide", Vec3(-2.0f, 0, -3.0f)},
    };
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    level.obstacles.push_back(Wall(-6.0f, -1.5f, 2.0f, -0.5f));
    const Vec3 from(-4, 0, -2.2f), destination(-4, 0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavWorld nav;
        nav.SetGeometry(level);
        nav.RebuildIfNeeded();
        NavAgentId id = nav.AddAgent(from, kFacingZ);
        // The destination is set before the teleport so that there is a path to keep.
        nav.SetDestination(id, destination);
        NavAgentId fresh = nav.AddAgent(c.to, kFacingZ);
        nav.SetDestination(fresh, destination);
        // The reference agent is disabled, so it holds its placement and does not walk off while
        // the other one is stepped.
        nav.SetEnabled(fresh, false);

        nav.Teleport(id, c.to);
        const NavAgentState& moved = nav.state(id);
        const NavAgentState& placed = nav.state(fresh);
        // Compared before any step, while both agents still stand exactly where the two calls put
        // them.
        EXPECT_NEAR(glm::distance(moved.position, placed.position), 0.0f, 1e-4f);
        EXPECT_EQ(moved.velocity, Vec3(0.0f));
        ASSERT_TRUE(moved.hasPath);
        EXPECT_NEAR(moved.remainingDistance, placed.remainingDistance, 0.01f);
        EXPECT_GT(StepUntilReached(nav, id, 60 * 10), 0);
    }
}

TEST_F(NavWorldTest, BlockedStoppedAndDisabledAgentsReportNoVelocity) {
    // The destination is in a walled-in pocket the agent can only walk up to.
    NavGeometry level;
    AddGround(level, -10, 10, -10, 10);
    // The four walls overlap at their corners and enclose x from -2 to 2 and z from 3 to 7, with
    // the destination (0, 5) in the middle.
    level.obstacles.push_back(Wall(-3.0f, 2.0f, 3.0f, 3.0f));
    level.obstacles.push_back(Wall(-3.0f, 7.0f, 3.0f, 8.0f));
    level.obstacles.push_back(Wall(-3.0f, 2.0f, -2.0f, 8.0f));
    level.obstacles.push_back(Wall(2.0f, 2.0f, 3.0f, 8.0f));
    Build(level);

    NavAgentId blocked = nav.AddAgent(Vec3(0, 0, -5), kFacingZ);
    NavAgentId stopped = nav.AddAgent(Vec3(-6, 0, -5), kFacingZ);
    NavAgentId disabled = nav.AddAgent(Vec3(6, 0, -5), kFacingZ);
    nav.SetDestination(blocked, Vec3(0, 0, 5));
    nav.SetDestination(stopped, Vec3(-6, 0, 5));
    nav.SetDestination(disabled, Vec3(6, 0, 5));
    nav.SetStopped(stopped, true);
    nav.SetEnabled(disabled, false);
    // Twelve seconds let the blocked agent walk up to the pocket and come to rest, so its velocity
    // can be compared with exactly zero.
    for (int i = 0; i < 60 * 12; ++i)
        nav.Step(kDt);

    const NavAgentState& b = nav.state(blocked);
    EXPECT_TRUE(b.hasPath);
    EXPECT_FALSE(b.reached);
    EXPECT_EQ(b.velocity, Vec3(0.0f));
    EXPECT_FALSE(std::abs(b.position.x) < 2.0f && b.position.z > 3.0f && b.position.z < 7.0f) << "never gets in";
    EXPECT_EQ(nav.state(stopped).velocity, Vec3(0.0f));
    // Exact equality: a stopped agent must not drift at all, although it has a destination.
    EXPECT_EQ(nav.state(stopped).position, Vec3(-6, 0, -5));
    EXPECT_EQ(nav.state(disabled).velocity, Vec3(0.0f));

    // Stopping keeps the destination, so a single step after clearing the flag already gives speed
    // towards it.
    nav.SetStopped(stopped, false);
    nav.Step(kDt);
    EXPECT_GT(nav.state(stopped).velocity.z, 0.0f) << "clearing the stop flag lets it walk on";
}

// Two agents walk head-on along the same line.
struct HeadOn {
    NavWorld nav;
    NavAgentId a, b;
    float closest = 1e9f;
    float sideStepA = 0.0f;

    // The whole six-second encounter runs in the constructor, so closest and sideStepA are final
    // once the object exists.
    HeadOn(std::uint32_t maskA, std::uint32_t maskB) {
        NavGeometry level;
        AddGround(level, -10, 10, -10, 10);
        nav.SetGeometry(level);
        nav.RebuildIfNeeded();
        NavAgentParams pa, pb;
        pa.avoidMask = maskA;
        pb.avoidMask = maskB;
        // Layers are bit values: B is on 4, so a mask of 1 misses it (4 & 1 = 0) while ~0 includes
        // it.
        pb.layer = 4;
        a = nav.AddAgent(Vec3(0, 0, -6), kFacingZ, pa);
        b = nav.AddAgent(Vec3(0, 0, 6), kFacingZ, pb);
        nav.SetDestination(a, Vec3(0, 0, 6));
        nav.SetDestination(b, Vec3(0, 0, -6));
        for (int i = 0; i < 60 * 6; ++i) {
            nav.Step(kDt);
            // The distance is between centres, so a value near zero means the two stood in the
            // same place. Side steps are simply |x|, as both walk along x = 0.
            closest = std::min(closest, glm::distance(nav.state(a).position, nav.state(b).position));
            sideStepA = std::max(sideStepA, std::abs(nav.state(a).position.x));
        }
    }
};

TEST(NavAvoidanceTest, AgentsGiveWayOnlyToTheLayersInTheirMask) {
    HeadOn both(~0u, ~0u);
    EXPECT_GT(both.closest, 0.5f) << "both give way and pass";
    EXPECT_GT(both.sideStepA, 0.1f);
    EXPECT_TRUE(both.nav.state(both.a).reached);
    EXPECT_TRUE(both.nav.state(both.b).reached);

    // A ignores B's layer (4) and keeps its line; B still gives way.
    HeadOn onlyB(1u, ~0u);
    EXPECT_LT(onlyB.sideStepA, 0.05f);
    EXPECT_GT(onlyB.closest, 0.4f);

    // Neither gives way: they walk into each other on the same line and never pass.
    HeadOn neither(0u, 0u);
    EXPECT_LT(neither.closest, 0.1f);
}

TEST(NavDeterminismTest, SameInputsGiveTheSamePositions) {
    auto run = [] {
        NavWorld nav;
        NavGeometry level;
        AddGround(level, -10, 10, -10, 10);
        level.obstacles.push_back(Wall(-2.0f, -1.0f, 2.0f, 1.0f));
        // No rebuild is asked for here: agents and destinations are given before a mesh exists,
        // and the first Step has to build it and find their paths.
        nav.SetGeometry(level);
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 12; ++i) {
            ids.push_back(nav.AddAgent(Vec3(-6.0f + static_cast<float>(i), 0, -7), kFacingZ));
            // Start and goal are mirrored in x, agent 0 going from -6 to 6 and agent 11 from 5 to
            // -5. The routes cross around the wall, so avoidance takes part in the result.
            nav.SetDestination(ids.back(), Vec3(6.0f - static_cast<float>(i), 0, 7));
        }
        for (int i = 0; i < 240; ++i)
            nav.Step(kDt);
        std::vector<Vec3> out;
        for (NavAgentId id : ids)
            out.push_back(nav.state(id).position);
        return out;
    };
    // Vectors are compared exactly, without a tolerance, so even a different order of additions
    // that changes the last bit would fail.
    EXPECT_EQ(run(), run());
}

TEST(NavGeometryTest, ChangesAreBuiltOnceAtTheNextStep) {
    NavWorld nav;
    NavGeometry level;
    AddGround(level, -4, 4, -4, 4);
    nav.SetGeometry(level);
    level.obstacles.push_back(Wall(-1, -1, 1, 1));
    nav.SetGeometry(level);
    // Two changes have been handed over and none built. The step below makes one build of the
    // latest geometry.
    EXPECT_EQ(nav.buildCount(), 0);
    nav.Step(kDt);
    EXPECT_EQ(nav.buildCount(), 1);
    // Handing over equal geometry must not count as a change.
    nav.SetGeometry(level);  // the same again
    nav.Step(kDt);
    EXPECT_EQ(nav.buildCount(), 1);
    // Empty geometry is a valid input: it removes the mesh instead of leaving the old one in use.
    nav.SetGeometry({});
    nav.Step(kDt);
    EXPECT_FALSE(nav.hasMesh());
}

}  // namespace
}  // namespace engine
