/*
 * Tests navigation as a scene uses it: box colliders on the ground and obstacle layers make up the
 * area, and PathAgent behaviours walk their objects over it. Control passes through Frame, which
 * updates the world, ticks navigation and then ends the frame. Scene changes therefore reach the
 * area in the next tick, and objects destroyed in a frame are still there for that frame's tick.
 * Writes to an agent's transform go the other way and are taken as teleports.
 */
#include "engine/nav/navigation.h"

#include <gtest/gtest.h>

#include "engine/nav/path_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kTickSeconds = 1.0f / 60.0f;

// A scene with the engine's two services, a floor of ground cubes and a helper to run frames.
class NavigationTest : public ::testing::Test {
protected:
    // The initialisers run in the order the fields are declared, not as listed: the world must
    // exist before it adds layers, and both layers before they are looked up by name for nav.
    NavigationTest()
        : groundLayer(world.AddLayer("GroundCube")),
          obstacleLayer(world.AddLayer("Obstacle")),
          nav(physics, NamedLayers(world, {"GroundCube"}), NamedLayers(world, {"Obstacle"})) {
        world.SetService(&physics);
        world.SetService(&nav);
    }

    // Size is the full edge length, unlike the half extents a NavBox takes: Vec3(2) here is the
    // same cube as Vec3(1) there.
    SceneObject& Box(const char* name, Vec3 center, Vec3 size, int layer, SceneTransform* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        object.SetLayer(layer);
        object.transform().SetPosition(center);
        object.AddBehaviour<BoxCollider>().SetSize(size);
        return object;
    }

    // As with AddGround, the upper bounds are exclusive and the spans should be multiples of 2. A
    // cube centred at y = -1 has its top at 0. All cubes hang under one root, so destroying it
    // removes the whole floor.
    SceneObject& Ground(int x0, int x1, int z0, int z1) {
        SceneObject& root = world.CreateObject("Ground");
        for (int x = x0; x < x1; x += 2)
            for (int z = z0; z < z1; z += 2)
                Box("cube", Vec3(x + 1, -1, z + 1), Vec3(2), groundLayer, &root.transform());
        return root;
    }

    // The position is written before the behaviours are added, so the object is already in place
    // when PathAgent arrives.
    PathAgent& Agent(Vec3 position) {
        SceneObject& object = world.CreateObject("unit");
        object.transform().SetPosition(position);
        object.AddBehaviour<AvoidanceController>();
        return object.AddBehaviour<PathAgent>();
    }

    // The order matters to the tests: the tick sees what Update and the test changed, while
    // objects marked for destruction go only in EndFrame and are missed by the area a frame later.
    void Frame() {
        world.Update();
        nav.Tick(kTickSeconds);
        world.LateUpdate();
        world.EndFrame();
    }
    // Runs frames until the agent reports reached; the number of frames, or -1.
    int RunUntilReached(PathAgent& agent, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Frame();
            if (agent.reachedDestination())
                return frame;
        }
        return -1;
    }

    // Keep this order of declaration: the constructor builds the layers from world and nav from
    // physics, world and the layers. Physics is also destroyed last.
    PhysicsScene physics;
    World world;
    int groundLayer, obstacleLayer;
    Navigation nav;
};

TEST_F(NavigationTest, OpeningADoorLetsTheAgentThroughAfterOneRebuild) {
    Ground(-10, 10, -10, 10);
    // The walls cover x from -10 to -2 and from 2 to 10. The two wings fill -2 to 0 and 0 to 2, so
    // nothing is left open.
    Box("wall-left", Vec3(-6, 1, 0), Vec3(8, 2, 1), obstacleLayer);
    Box("wall-right", Vec3(6, 1, 0), Vec3(8, 2, 1), obstacleLayer);
    SceneObject& door = world.CreateObject("Door");
    Box("wing-a", Vec3(-1, 1, 0), Vec3(2, 2, 1), obstacleLayer, &door.transform());
    Box("wing-b", Vec3(1, 1, 0), Vec3(2, 2, 1), obstacleLayer, &door.transform());

    PathAgent& agent = Agent(Vec3(0, 0, -6));
    agent.SetDestination(Vec3(0, 0, 6));
    EXPECT_FALSE(agent.reachedDestination());
    EXPECT_EQ(RunUntilReached(agent, 60 * 4), -1);
    EXPECT_LT(agent.transform().position().z, -0.5f) << "held back by the closed door";
    // Read after four seconds of walking, so only what follows the door's opening is counted.
    const int builds = nav.world().buildCount();

    // Switching off the parent takes both wing colliders away together, which must cost one build
    // and not two.
    door.SetActive(false);  // both wings go in the same frame
    Frame();
    EXPECT_EQ(nav.world().buildCount(), builds + 1);
    ASSERT_GT(RunUntilReached(agent, 60 * 5), 0);
    EXPECT_NEAR(agent.transform().position().z, 6.0f, 0.25f);
    EXPECT_EQ(nav.world().buildCount(), builds + 1) << "a walking agent does not disturb the area";
}

// Blocks that bob in a wave move a walkable collider every frame; the area follows them without a build a frame.
TEST_F(NavigationTest, GroundThatKeepsMovingIsRebuiltNowAndThenAndItsLastPlaceIsBuilt) {
    Ground(-10, 10, -10, 10);
    // The block stands apart from the floor, which ends at x = 10. Its centre at x = 12 is even
    // while the floor cubes have odd ones, so it can be picked out of the geometry below.
    SceneObject& bobbing = Box("bobbing", Vec3(12, -1, 0), Vec3(2), groundLayer);
    Frame();
    const int builds = nav.world().buildCount();

    constexpr int kFrames = 60;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // It sinks 5 mm a frame, from y = -1 to -1.3 over the 60 frames, so no frame leaves the
        // ground unchanged.
        bobbing.transform().SetPosition(Vec3(12, -1.0f - 0.005f * frame, 0));
        Frame();
    }
    const int during = nav.world().buildCount() - builds;
    EXPECT_GE(during, 1) << "the first move after a quiet spell is built at once";
    // One build per full interval, plus two: the immediate first build and whatever the integer
    // division cuts off.
    EXPECT_LE(during, kFrames / Navigation::kTicksBetweenBuilds + 2) << "not a build a frame";

    // The last move may fall within the waiting time after a build. One more interval of rest must
    // be enough to have it built.
    for (int frame = 0; frame < Navigation::kTicksBetweenBuilds; ++frame)
        Frame();
    const std::vector<NavBox>& walkable = nav.world().geometry().walkable;
    ASSERT_FALSE(walkable.empty());
    bool found = false;
    // The height is compared exactly, which works because the expected value is the same
    // expression that was written in the last loop pass.
    for (const NavBox& box : walkable)
        if (box.center.x == 12.0f)
            found = box.center.y == -1.0f - 0.005f * kFrames;
    EXPECT_TRUE(found) << "the block's last place is the one built";
    const int settled = nav.world().buildCount();
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(nav.world().buildCount(), settled) << "ground at rest builds nothing";
}

TEST_F(NavigationTest, TransformWritesAreTeleportsAndTheTransformFollowsTheAgent) {
    Ground(-10, 10, -10, 10);
    PathAgent& agent = Agent(Vec3(-5, 0, -5));
    // At 2 m/s the half second below covers about 1 m of the 10 m, so the agent is still well on
    // its way when it is checked.
    agent.SetMaxSpeed(2.0f);
    agent.SetDestination(Vec3(5, 0, -5));
    Frame();
    EXPECT_FALSE(agent.reachedDestination()) << "seen false in the frame after a far destination";
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_GT(agent.transform().position().x, -5.0f);
    EXPECT_GT(agent.velocity().x, 1.0f);
    EXPECT_NEAR(agent.transform().forward().x, 1.0f, 1e-3f) << "turned to face its way";

    // Half a metre short of the destination. One tick at 2 m/s moves at most about 0.03 m, so the
    // 0.1 m tolerance holds only if the agent resumes from the written place.
    agent.transform().SetPositionAndRotation(Vec3(4.5f, 0, -5), Quat(1, 0, 0, 0));
    Frame();
    EXPECT_NEAR(agent.transform().position().x, 4.5f, 0.1f) << "walks on from where it was put";
    EXPECT_TRUE(agent.reachedDestination() || agent.remainingDistance() < 0.5f);

    agent.SetDestination(agent.transform().position());
    // No frame runs between the call and the check, so the answer has to come from SetDestination
    // itself.
    EXPECT_TRUE(agent.reachedDestination()) << "a destination at its own place is reached at once";
}

// Six metres up, a walker finds no ground to walk and stays put; a flyer walks the ground under it at its own height,
// and a height written from outside (a climb) is kept rather than pulled back.
TEST_F(NavigationTest, AFlyerWalksTheGroundUnderItAndKeepsItsHeight) {
    Ground(-10, 10, -10, 10);
    PathAgent& walker = Agent(Vec3(-5, 6, -5));
    PathAgent& flyer = Agent(Vec3(-5, 6, 5));
    flyer.SetFlies(true);
    // Both destinations are at ground level, though the agents are six metres up. Only the flyer
    // may ignore that difference in height.
    walker.SetDestination(Vec3(5, 0, -5));
    flyer.SetDestination(Vec3(5, 0, 5));
    Frame();
    EXPECT_FALSE(walker.hasPath());
    EXPECT_TRUE(flyer.hasPath());
    EXPECT_GT(RunUntilReached(flyer, 600), 0) << "the flyer arrived";
    EXPECT_NEAR(flyer.transform().position().x, 5.0f, 0.3f);
    // The path lies on the ground at y = 0, and none of that height may reach the flyer's
    // transform.
    EXPECT_FLOAT_EQ(flyer.transform().position().y, 6.0f) << "at the height it was put";
    EXPECT_FLOAT_EQ(walker.transform().position().x, -5.0f) << "the walker stood";

    // The climb comes entirely from outside, one metre before each frame. A tick that put back a
    // remembered height would fail on the first pass.
    for (float y = 7; y <= 30; y += 1) {
        flyer.transform().SetPosition(Vec3(5, y, 5));
        Frame();
        EXPECT_FLOAT_EQ(flyer.transform().position().y, y) << "the climb is kept";
    }
}

// A standing agent writes nothing while its transform holds its pose; a write too small to be a teleport is still
// put back to where the agent stands.
TEST_F(NavigationTest, AStandingAgentKeepsItsTransformOnItsOwnPose) {
    Ground(-4, 4, -4, 4);
    PathAgent& agent = Agent(Vec3(1, 0, 1));
    // A few frames let the agent settle, so that what is recorded next is its resting pose.
    for (int i = 0; i < 3; ++i)
        Frame();
    const Vec3 stands = agent.transform().position();
    // The version tells whether the transform was written at all. Comparing positions would miss a
    // write of the same value.
    const std::uint64_t version = agent.transform().poseVersion();
    Frame();
    EXPECT_EQ(agent.transform().poseVersion(), version) << "nothing written";
    // A hundredth of a millimetre is still far above float resolution near 1, so the transform
    // really differs until the frame puts it back.
    agent.transform().SetPosition(stands + Vec3(1e-5f, 0, 0));
    Frame();
    EXPECT_EQ(agent.transform().position(), stands);
}

TEST_F(NavigationTest, DisabledAgentsStandAndAreNotAvoided) {
    Ground(-10, 10, -10, 10);
    PathAgent& walker = Agent(Vec3(0, 0, -6));
    // The idle agent stands at the origin, right on the walker's line from z = -6 to z = 6.
    PathAgent& idle = Agent(Vec3(0, 0, 0));
    walker.SetDestination(Vec3(0, 0, 6));
    idle.SetDestination(Vec3(6, 0, 0));
    // Disabled only after it was given a destination; that destination is used again once it is
    // enabled below.
    idle.SetEnabled(false);

    float closest = 1e9f;
    for (int i = 0; i < 60 * 5; ++i) {
        Frame();
        closest = std::min(closest, glm::distance(walker.transform().position(), idle.transform().position()));
    }
    EXPECT_EQ(idle.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(idle.velocity(), Vec3(0.0f));
    EXPECT_LT(closest, 0.1f) << "the walker went straight through the disabled one";
    EXPECT_TRUE(walker.reachedDestination());

    idle.transform().SetPosition(Vec3(-4, 0, 0));  // moved while switched off
    idle.SetEnabled(true);
    Frame();
    // One frame moves it only slightly from -4 towards x = 6. A position remembered from before it
    // was disabled would put it near x = 0, outside both bounds.
    EXPECT_GT(idle.transform().position().x, -4.0f);
    EXPECT_LT(idle.transform().position().x, -3.8f);
}

TEST_F(NavigationTest, WhoGivesWayComesFromTheAvoidanceController) {
    Ground(-10, 10, -10, 10);
    struct Run {
        float closest = 1e9f, sideStepA = 0.0f, sideStepB = 0.0f;
    };
    // Runs one head-on meeting and returns its extremes. It is called twice in the same world, so
    // it has to clear its agents away before it returns.
    auto headOn = [&](bool controllerOnB) {
        PathAgent& a = Agent(Vec3(0, 0, -6));
        PathAgent& b = Agent(Vec3(0, 0, 6));
        // As the allied units: B on layer bit 2 gives way to the default layer only; A does not avoid layer 2.
        a.object().GetBehaviour<AvoidanceController>()->SetCollidesWith(1);
        AvoidanceController& bc = *b.object().GetBehaviour<AvoidanceController>();
        // Layer 4 is a bit value: A's mask is 1, and 4 & 1 = 0, so A takes no notice of B.
        bc.SetLayer(4);
        bc.SetCollidesWith(1);
        bc.SetEnabled(controllerOnB);
        a.SetDestination(Vec3(0, 0, 6));
        b.SetDestination(Vec3(0, 0, -6));
        Run run;
        for (int i = 0; i < 60 * 6; ++i) {
            Frame();
            run.closest = std::min(run.closest, glm::distance(a.transform().position(), b.transform().position()));
            run.sideStepA = std::max(run.sideStepA, std::abs(a.transform().position().x));
            run.sideStepB = std::max(run.sideStepB, std::abs(b.transform().position().x));
        }
        world.Destroy(a.object());
        world.Destroy(b.object());
        // Destroyed objects go at the end of a frame. Without this one the next pair would start
        // among the old agents.
        Frame();
        return run;
    };
    Run layered = headOn(true);
    EXPECT_LT(layered.sideStepA, 0.05f) << "A keeps its line";
    EXPECT_GT(layered.sideStepB, 0.1f) << "B steps aside";
    EXPECT_GT(layered.closest, 0.4f);

    Run without = headOn(false);
    // The masks are the same as before; only B's controller is off. The centres now pass within
    // 0.1 m, so neither side steps aside.
    EXPECT_LT(without.closest, 0.1f) << "with its controller off, B neither avoids nor is avoided";
}

// An agent gone from between others: the one registered after it still takes outside writes and follows its agent.
TEST_F(NavigationTest, AnAgentGoneFromBetweenOthersLeavesTheNextOneWalking) {
    Ground(-10, 10, -10, 10);
    PathAgent* agents[3];
    for (int i = 0; i < 3; ++i) {
        // The lanes are at z = -4, 0 and 4, far enough apart that the agents do not get in each
        // other's way.
        const float z = -4.0f + 4.0f * static_cast<float>(i);
        agents[i] = &Agent(Vec3(-6, 0, z));
        agents[i]->SetDestination(Vec3(6, 0, z));
    }
    Frame();
    // The middle one is removed on purpose, since removing the last would leave the places of the
    // others untouched.
    world.Destroy(agents[1]->object());
    Frame();
    EXPECT_EQ(nav.world().agentCount(), 2);

    PathAgent& last = *agents[2];
    const float before = last.transform().position().x;
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_GT(last.transform().position().x, before + 0.5f) << "its steps still reach its transform";
    // Back to its starting place. After one frame it may have walked less than 0.2 m from there;
    // had the write been lost, it would still be further on.
    last.transform().SetPosition(Vec3(-6, 0, 4));
    Frame();
    EXPECT_LT(last.transform().position().x, -5.8f) << "a write to its transform is still taken as a teleport";
}

TEST_F(NavigationTest, RotateTowardsTurnsTheObjectByAtMostTheGivenAngle) {
    Ground(-4, 4, -4, 4);
    PathAgent& agent = Agent(Vec3(0, 0, 0));
    Frame();
    // The direction is 90 degrees away from the starting yaw of 0, so the limit of 30 cuts the
    // turn short.
    agent.RotateTowards(Vec3(1, 0, 0), 30.0f);
    EXPECT_NEAR(agent.transform().eulerAngles().y, 30.0f, 1e-3f);
    // Only 60 degrees are left, less than the 180 allowed, so the turn ends on the direction and
    // does not overshoot.
    agent.RotateTowards(Vec3(1, 0, 0), 180.0f);
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90.0f, 1e-3f) << "the agent keeps the facing it was given";
}

TEST_F(NavigationTest, ALevelSwapIsOneRebuildAndAgentsFindTheNewGround) {
    SceneObject& first = Ground(-10, 10, -10, 10);
    PathAgent& agent = Agent(Vec3(0, 0, 0));
    Frame();
    const int builds = nav.world().buildCount();

    // Destroying the root takes all cubes with it, but only at the end of the next frame.
    world.Destroy(first);
    Frame();  // the old level goes at the end of this frame, after the tick
    EXPECT_EQ(nav.world().buildCount(), builds);
    // The new floor is added before another tick runs, so that tick sees the removal and the
    // addition as one change.
    Ground(-10, 10, 20, 40);
    // The agent is moved and sent on before the new area is built. The next frame has to build
    // first and then place the agent and find its path.
    agent.transform().SetPosition(Vec3(0, 0, 30));
    agent.SetDestination(Vec3(0, 0, 36));
    Frame();
    EXPECT_EQ(nav.world().buildCount(), builds + 1) << "the old ground gone and the new one come: one rebuild";
    EXPECT_TRUE(agent.hasPath());
    ASSERT_GT(RunUntilReached(agent, 60 * 4), 0);
}

}  // namespace
}  // namespace engine
