/*
 * These tests use the physics world directly, with shapes, placements and ids instead of scene
 * objects. The first group checks which enabled colliders a sphere touches on a layer mask, and
 * how the revision number of a mask reacts to changes. The second sweeps a capsule across a tiled
 * floor and checks where walls, corners and kerbs leave it. The sweep takes the capsule's centre
 * and returns the new centre; it does not move a collider.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/capsule_sweep.h"

namespace engine {
namespace {

constexpr int kWalls = 3;
constexpr int kUnits = 5;
// Layer n becomes bit n, so layers 3 and 5 set bits worth 8 and 32. Layers must be 0 to 31, since
// a wider shift is undefined.
LayerMask Mask(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers)
        mask.bits |= 1u << layer;
    return mask;
}

// A positive angle turns the x axis towards negative z, which is why the turned box below is
// probed at negative z.
Quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}

TEST(PhysicsWorldTest, OverlapSphereFindsTouchingCollidersOnTheMaskInAddOrder) {
    PhysicsWorld world;
    ColliderId box = world.Add({{BoxShape{Vec3(1)}, Vec3(0, 0, 0)}, kWalls});
    ColliderId sphere = world.Add({{SphereShape{0.5f}, Vec3(3, 0, 0)}, kWalls});
    ColliderId capsule = world.Add({{CapsuleShape{0.5f, 3.0f}, Vec3(0, 0, 4)}, kUnits});
    // A thin box turned by 45 degrees: its corners stick out far beyond its extent along x.
    ColliderId turned = world.Add({{BoxShape{Vec3(2, 1, 0.1f)}, Vec3(-6, 0, 0), Yaw(45)}, kWalls});
    // Added disabled and in the same place as the first box, so it would show up in several
    // results if queries ignored the flag.
    ColliderId off = world.Add({{BoxShape{Vec3(1)}, Vec3(0, 0, 0)}, kWalls, false});

    struct Case {
        Vec3 center;
        float radius;
        LayerMask mask;
        std::vector<ColliderId> expected;
    };
    // In the second case the probe reaches x = 2.5, exactly where the sphere begins, and bare
    // contact counts. The box ends at x = 1 and stays out of reach.
    const Case cases[] = {
        {Vec3(1.5f, 0, 0), 2.0f, Mask({kWalls, kUnits}), {box, sphere}},
        {Vec3(2.0f, 0, 0), 0.5f, Mask({kWalls}), {sphere}},  // touching both, box and sphere, at exactly 1 apart
        {Vec3(1.5f, 0, 0), 2.0f, Mask({kUnits}), {}},
        {Vec3(0, 1.5f, 4), 0.1f, Mask({kUnits}), {capsule}},  // near the top cap of the capsule
        {Vec3(0, 1.8f, 4), 0.1f, Mask({kUnits}), {}},
        {Vec3(-6 + 1.3f, 0, -1.3f), 0.1f, Mask({kWalls}), {turned}},  // along the turned box's long side
        {Vec3(-6 + 1.8f, 0, 0), 0.1f, Mask({kWalls}), {}},            // inside its unturned extent, outside the box
        {Vec3(0, 0, 2.2f), 10.0f, Mask({kWalls, kUnits}), {box, sphere, capsule, turned}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.OverlapSphere(c.center, c.radius, c.mask), c.expected)
            << "sphere at " << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;

    // Once enabled, the collider takes its place by the time it was added, not by when it was
    // switched on.
    world.SetEnabled(off, true);
    world.Remove(sphere);
    EXPECT_EQ(world.OverlapSphere(Vec3(1.5f, 0, 0), 2.0f, Mask({kWalls})), (std::vector<ColliderId>{box, off}));
}

// A caller can keep a revision and compare it later to learn whether anything on its layers
// changed. Only equality is tested, so the size of a step means nothing here.
TEST(PhysicsWorldTest, RevisionChangesOnlyForTheLayersTouched) {
    PhysicsWorld world;
    ColliderId wall = world.Add({{BoxShape{}, Vec3(0)}, kWalls});
    ColliderId unit = world.Add({{SphereShape{}, Vec3(0)}, kUnits});
    const std::uint64_t walls = world.revision(Mask({kWalls}));

    world.SetPlacement(unit, {SphereShape{}, Vec3(1, 0, 0)});
    world.SetEnabled(unit, false);
    EXPECT_EQ(world.revision(Mask({kWalls})), walls) << "a unit walking does not disturb the walls";

    // The order matters: the wall is moved while disabled, which must still count, and is removed
    // last because the earlier steps need its id. Moving the unit onto the walls layer must change
    // that layer's revision too.
    for (auto change : std::initializer_list<std::function<void()>>{
             [&] { world.SetEnabled(wall, false); },
             [&] {
                 world.SetPlacement(wall, {BoxShape{}, Vec3(2, 0, 0)});
             },
             [&] { world.SetLayer(unit, kWalls); },
             [&] { world.Remove(wall); },
         }) {
        // Read afresh each time, so every change has to show by itself.
        std::uint64_t before = world.revision(Mask({kWalls}));
        change();
        EXPECT_NE(world.revision(Mask({kWalls})), before);
    }
    // 31 is the highest layer, and one past it throws.
    EXPECT_THROW(world.SetLayer(unit, 32), std::out_of_range);
}

class CapsuleSweepTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    // Radius, height and step offset. Half the height of 2 puts the centre at y = 1 when the feet
    // are at 0.
    CapsuleBody body{0.5f, 2.0f, 0.3f};
    const Vec3 start{0, 1, 0};  // standing on the ground: feet at y = 0
    void SetUp() override {
        // Ground cubes under the capsule never hold it back.
        for (int x = -10; x < 10; x += 2)
            for (int z = -10; z < 10; z += 2)
                world.Add({{BoxShape{Vec3(1)}, Vec3(x + 1, -1, z + 1)}, 0});
    }
};

// The upward part of the motion, 5, is dropped: the sweep works across the ground and returns the
// height it was given.
TEST_F(CapsuleSweepTest, WalksFreelyOverTheGroundAndKeepsItsHeight) {
    Vec3 end = SweepCapsule(world, body, start, Vec3(3, 5, 2), LayerMask{~0u});
    EXPECT_FLOAT_EQ(end.x, 3.0f);
    EXPECT_FLOAT_EQ(end.y, 1.0f);
    EXPECT_FLOAT_EQ(end.z, 2.0f);
}

TEST_F(CapsuleSweepTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    // Half extents again: the wall fills z from 1 to 2, and the radius of 0.5 stops the centre at
    // z = 0.5.
    world.Add({{BoxShape{Vec3(5, 1, 0.5f)}, Vec3(0, 1, 1.5f)}, kWalls});  // its near face at z = 1
    Vec3 end = SweepCapsule(world, body, start, Vec3(2, 0, 2), LayerMask{~0u});
    EXPECT_NEAR(end.z, 0.5f, 1e-3f) << "stops with its side against the wall";
    EXPECT_NEAR(end.x, 2.0f, 1e-3f) << "keeps the motion along the wall";
    EXPECT_FLOAT_EQ(end.y, 1.0f);

    // A wall on a layer outside the mask does not count.
    Vec3 through = SweepCapsule(world, body, start, Vec3(0, 0, 3), Mask({0}));
    EXPECT_FLOAT_EQ(through.z, 3.0f);
}

TEST_F(CapsuleSweepTest, NeverPassesThroughAThinWallOrIntoACorner) {
    // The wall is only 0.1 thick and the step is 8 long, so testing just the end position would
    // miss it. The centre must stop at 2 - 0.05 - 0.5 = 1.45.
    world.Add({{BoxShape{Vec3(5, 1, 0.05f)}, Vec3(0, 1, 2)}, kWalls});
    Vec3 end = SweepCapsule(world, body, start, Vec3(0, 0, 8), LayerMask{~0u});
    EXPECT_NEAR(end.z, 2.0f - 0.05f - 0.5f, 1e-3f);

    // Joins the first wall to form a corner. Sliding along either wall must still be stopped by
    // the other, which gives 1.45 on both axes.
    world.Add({{BoxShape{Vec3(0.05f, 1, 5)}, Vec3(2, 1, 0)}, kWalls});
    Vec3 corner = SweepCapsule(world, body, start, Vec3(6, 0, 6), LayerMask{~0u});
    EXPECT_NEAR(corner.x, 2.0f - 0.05f - 0.5f, 1e-3f);
    EXPECT_NEAR(corner.z, 2.0f - 0.05f - 0.5f, 1e-3f);
}

TEST_F(CapsuleSweepTest, LowKerbsAreSteppedOverAndTheMoverIgnoresItself) {
    // Its top is at 0.2, and the body steps over anything up to 0.3.
    world.Add({{BoxShape{Vec3(5, 0.1f, 0.5f)}, Vec3(0, 0.1f, 1.5f)}, kWalls});  // 0.2 high, under the step offset
    // This stands exactly where the sweep starts, so the mover would begin inside it. Passing its
    // id leaves it out.
    ColliderId self = world.Add({{CapsuleShape{0.5f, 2.0f}, start}, kUnits});
    Vec3 end = SweepCapsule(world, body, start, Vec3(0, 0, 3), LayerMask{~0u}, self);
    EXPECT_FLOAT_EQ(end.z, 3.0f);
}

}  // namespace
}  // namespace engine
