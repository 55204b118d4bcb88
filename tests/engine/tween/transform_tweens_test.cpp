/*
 * Checks the tween builders for scene transforms: moves, turns, scales, jumps, punches, shakes and
 * paths. Each test starts tweens on a transform in a real world, steps the manager by hand and
 * reads the transform back, mostly at a halfway point where the expected pose is easy to work out.
 * The later tests cover how tweens behave when their object is inactive or destroyed, and that the
 * builders use the ease they are given.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/rotation.h"
#include "engine/scene/world.h"

namespace engine::test {
namespace {

class TransformTweenTest : public ::testing::Test {
protected:
    // Order matters: the references below are initialised from the world, and the manager,
    // declared after it, is destroyed first, so no tween outlives its transform at teardown.
    World world;
    // In the tests, tweens::Move still finds the namespace, because a name before :: is looked up
    // only among namespaces and types; the plain argument tweens is this manager. The fixed seed
    // makes shakes repeat.
    TweenManager tweens{42};
    SceneObject& object = world.CreateObject("coin");
    SceneTransform& transform = object.transform();

    // Passes the same time as scaled and unscaled, so it suits tweens on either clock.
    void Step(float seconds) { tweens.Update(seconds, seconds); }
    static void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    float Yaw() const { return EulerDegreesFromQuat(transform.rotation()).y; }
};

TEST_F(TransformTweenTest, MovesInWorldAndLocalSpaceUnderAParent) {
    SceneObject& parent = world.CreateObject("pile");
    parent.transform().SetPosition({10, 0, 0});
    transform.SetParent(&parent.transform(), false);
    // The target is in world space by default: the object must reach x = 0 although its parent
    // stands at x = 10.
    tweens::Move(tweens, transform, {0, 2, 0}, 1, Ease::Linear);
    tweens::Move(tweens, parent.transform(), {10, 0, 0}, 1, engine::Ease::OutQuad);  // the parent stays put
    Step(1);
    ExpectNear(transform.position(), {0, 2, 0});

    tweens::Move(tweens, transform, {1, 0, 0}, 1, engine::Ease::OutQuad, tweens::Space::Local);
    Step(1);
    // The local target of 1 is added to the parent's 10.
    ExpectNear(transform.position(), {11, 0, 0});
}

TEST_F(TransformTweenTest, OneAxisLeavesTheOthersToOtherTweens) {
    transform.SetPosition({1, 0, 3});
    // Each axis tween may write only its own component; writing the whole position would undo the
    // other. Halfway, x has gone from 1 to 3, y from 0 to 2, and z keeps its 3.
    tweens::MoveAxis(tweens, transform, tweens::kAxisY, 4, 1, Ease::Linear);
    tweens::MoveAxis(tweens, transform, tweens::kAxisX, 5, 1, Ease::Linear);
    Step(0.5f);
    ExpectNear(transform.position(), {3, 2, 3});
    Step(0.5f);
    ExpectNear(transform.position(), {5, 4, 3});
}

TEST_F(TransformTweenTest, RotationModes) {
    // Shortest: from yaw 0 to 270 goes back through 315.
    tweens::Rotate(tweens, transform, {0, 270, 0}, 1, Ease::Linear);
    Step(0.5f);
    // The short way is 90 degrees backwards, so halfway stands at -45, read as 315.
    EXPECT_NEAR(Yaw(), 315, 0.05f);
    Step(0.5f);

    // Beyond a full turn: 0 to 720 is two turns, so a quarter of the way faces backwards.
    transform.SetRotation(Quat(1, 0, 0, 0));
    tweens::Rotate(tweens, transform, {0, 720, 0}, 1, Ease::Linear, RotateMode::BeyondFull);
    Step(0.25f);
    EXPECT_NEAR(Yaw(), 180, 0.05f);
    Step(0.75f);
    // A quaternion and its negative are the same rotation, and whole turns may end on either,
    // hence the absolute dot product.
    EXPECT_NEAR(glm::abs(glm::dot(transform.rotation(), Quat(1, 0, 0, 0))), 1, 1e-4f);

    // Added about the local x axis of an object that is turned.
    transform.SetEulerAngles({0, 90, 0});
    // Two turns in one second make an eighth of a second worth 90 degrees. After both turns the
    // object faces +x again, as its yaw of 90 had it.
    tweens::Rotate(tweens, transform, {720, 0, 0}, 1, Ease::Linear, RotateMode::LocalAdd, tweens::Space::Local);
    Step(0.125f);  // 90 degrees about its own x: its forward now points down
    ExpectNear(transform.forward(), {0, -1, 0});
    Step(0.875f);
    ExpectNear(transform.forward(), {1, 0, 0});
}

TEST_F(TransformTweenTest, OurEulerConventionIsTheScenes) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(80, 200, 5), Vec3(0, 359, 0)}) {
        transform.SetEulerAngles(e);
        EXPECT_NEAR(glm::abs(glm::dot(transform.rotation(), QuatFromEulerDegrees(e))), 1, 1e-5f);
        // Compared with the scene's own reading and not with e, because several angle triples can
        // describe one rotation.
        ExpectNear(EulerDegreesFromQuat(transform.rotation()), transform.eulerAngles(), 1e-2f);
    }
}

TEST_F(TransformTweenTest, JumpHopsOverTheLineAndLandsOnTheEnd) {
    // Two hops of height 2 share the second, so each lasts 0.5 and covers 2 units: the first peaks
    // at 0.25 above x = 1 and lands at x = 2.
    tweens::Jump(tweens, transform, {4, 0, 0}, 2, 2, 1, Ease::Linear);
    Step(0.25f);  // top of the first hop
    ExpectNear(transform.position(), {1, 2, 0});
    Step(0.25f);  // between the hops, on the ground
    ExpectNear(transform.position(), {2, 0, 0});
    Step(0.5f);
    ExpectNear(transform.position(), {4, 0, 0});
}

TEST_F(TransformTweenTest, PunchAndShakeReturnToTheStartWithinTheirStrength) {
    transform.SetLocalScale(Vec3(1));
    transform.SetPosition({0, 1, 0});
    tweens::PunchScale(tweens, transform, Vec3(0.5f), 1, engine::Ease::OutQuad, 6, 0.5f);
    tweens::ShakePosition(tweens, transform, 1, engine::Ease::OutQuad, Vec3(0.3f), 12);
    float largest = 0, furthest = 0;
    // Sixty frames make up the full second. The extremes are gathered on the way, since the end
    // pose alone would not show how far the effects reached.
    for (int i = 0; i < 60; ++i) {
        Step(1.0f / 60);
        largest = std::max(largest, transform.localScale().x);
        furthest = std::max(furthest, glm::length(transform.position() - Vec3(0, 1, 0)));
    }
    // The lower limits prove that something moved; without them an effect that did nothing would
    // pass. The upper ones are the start scale plus the punch, 1 + 0.5, and the length of the
    // shake's strength vector, about 0.52.
    EXPECT_GT(largest, 1.1f);
    EXPECT_LE(largest, 1.5f + 1e-4f);
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, glm::length(Vec3(0.3f)) + 1e-4f);
    ExpectNear(transform.localScale(), Vec3(1));
    ExpectNear(transform.position(), {0, 1, 0});
}

TEST_F(TransformTweenTest, ShakesRepeatWithTheSameSeed) {
    // World and manager are new for each run, so only the seed can make a difference. The step
    // stops at 0.3 of the shake, where the rotation still depends on the seed.
    auto run = [](std::uint32_t seed) {
        World w;
        TweenManager m(seed);
        SceneTransform& t = w.CreateObject("x").transform();
        tweens::ShakeRotation(m, t, 1, engine::Ease::OutQuad, Vec3(20), 10);
        m.Update(0.3f, 0.3f);
        return t.rotation();
    };
    // Exact equality is intended: the same seed must give the same floats.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(TransformTweenTest, PathPassesItsPointsAndFacesAhead) {
    // The start is not listed: the path leads from where the transform stands to the first point.
    std::vector<Vec3> points{{2, 0, 0}, {4, 0, 2}, {6, 0, 2}};
    tweens::Path(tweens, transform, points, 1, Ease::Linear, 0.05f);
    // Holds the smallest distance to each point. The path is about 7 units long, so 200 steps lie
    // about 0.035 apart and a pass through a point shows up within the 0.05 allowed.
    float nearest[3] = {1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 200; ++i) {
        Step(1.0f / 200);
        for (int p = 0; p < 3; ++p)
            nearest[p] = std::min(nearest[p], glm::length(transform.position() - points[p]));
        if (i == 5) {  // early on the first leg, heading along +x
            EXPECT_GT(transform.forward().x, 0.9f);
        }
    }
    for (float d : nearest)
        EXPECT_LT(d, 0.05f);
    ExpectNear(transform.position(), points.back());
    EXPECT_GT(transform.forward().x, 0.9f);  // the last leg runs along +x
}

TEST_F(TransformTweenTest, TargetIsTheTransformAndTweensRunOnInactiveObjects) {
    object.SetActive(false);
    Tween t = tweens::Scale(tweens, transform, Vec3(2), 1, Ease::Linear);
    Step(0.5f);
    ExpectNear(transform.localScale(), Vec3(1.5f));
    // Tweens are found by the id of the transform, not of the object, and the call returns how
    // many it killed.
    EXPECT_EQ(tweens.KillTarget(transform.id()), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweenTest, DestroyedObjectEndsItsTweensWithoutCompletingOrTouchingIt) {
    SceneObject& doomed = world.CreateObject("doomed");
    bool completed = false;
    Tween own = tweens::Move(tweens, doomed.transform(), {5, 0, 0}, 1, engine::Ease::OutQuad).OnComplete([&] {
        completed = true;
    });
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens::MoveAxis(tweens, doomed.transform(), tweens::kAxisY, 3, 1, engine::Ease::OutQuad))
        .AppendCallback([&] { completed = true; });
    // Brings the tweens to mid-flight, so they have already written to the transform when it is
    // destroyed.
    Step(0.5f);
    world.Destroy(doomed);
    world.EndFrame();
    Step(1);  // would write through dangling pointers if the links did not hold
    EXPECT_FALSE(own.IsActive());
    EXPECT_TRUE(completed);  // the sequence is not linked: it runs on and reaches its callback
    EXPECT_FALSE(sequence.IsActive());
    // The move inside the sequence must be gone as well, not only the two handles checked above.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

// Every builder moves with the ease it is given: halfway through an in-quad tween has gone a quarter of the way, a
// linear one half.
TEST_F(TransformTweenTest, EachBuilderMovesWithTheEaseItIsGiven) {
    // Pairs a builder with a reader of its result. Every reader starts at 0 and ends at 4, the
    // scales by subtracting their initial 1, so one expectation fits all cases.
    struct Case {
        const char* name;
        std::function<Tween(Ease)> start;
        std::function<float()> read;
    };
    const Case cases[] = {
        {"move",
         [&](Ease e) {
             return tweens::Move(tweens, transform, {4, 0, 0}, 1, e);
         },
         [&] { return transform.position().x; }},
        {"move axis", [&](Ease e) { return tweens::MoveAxis(tweens, transform, tweens::kAxisX, 4, 1, e); },
         [&] { return transform.position().x; }},
        {"scale",
         [&](Ease e) {
             return tweens::Scale(tweens, transform, {5, 5, 5}, 1, e);
         },
         [&] { return transform.localScale().x - 1; }},
        {"scale axis", [&](Ease e) { return tweens::ScaleAxis(tweens, transform, tweens::kAxisX, 5, 1, e); },
         [&] { return transform.localScale().x - 1; }},
    };
    for (const Case& c : cases) {
        for (auto [ease, share] : {std::pair{Ease::Linear, 0.5f}, std::pair{Ease::InQuad, 0.25f}}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(EaseName(ease)));
            // The previous pass stopped halfway, so both values go back to their start before the
            // next tween begins.
            transform.SetPosition({0, 0, 0});
            transform.SetLocalScale({1, 1, 1});
            Tween tween = c.start(ease);
            Step(0.5f);
            // Halfway in time, linear has covered 4 * 0.5 = 2 and in-quad 4 * 0.25 = 1.
            EXPECT_NEAR(c.read(), 4 * share, 1e-3f);
            // Only half its second has passed; left alive, it would go on writing to the same
            // transform during the next pass.
            tween.Kill();
        }
    }
}

}  // namespace
}  // namespace engine::test
