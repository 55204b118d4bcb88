/*
 * These tests drive colliders through scene objects and check what physics queries then report.
 * Each puts objects with colliders into a world that shares one PhysicsScene, changes a transform,
 * layer, size or active state, and asks for an overlap or a move straight afterwards. No explicit
 * sync stands between change and query, so the query itself has to see the change. Destroyed
 * objects are followed by EndFrame before the next query. Expected lists are in the order the
 * colliders were added.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The physics scene is handed to the world before any object exists, so colliders can find it from
// the moment they are added. The two layer numbers come from the world and are used as layers, not
// as masks.
class ColliderTest : public ::testing::Test {
protected:
    ColliderTest() {
        world.SetService(&physics);
        ground = world.AddLayer("GroundCube");
        walls = world.AddLayer("Wall");
    }

    // Layer and position are set before the behaviour is added, so the collider starts in its
    // final place. Anything a test sets on the returned reference, such as a size, is a later
    // change. The world owns the object, and the reference lasts only until that object is
    // destroyed.
    template <class T>
    T& Spawn(const char* name, Vec3 position, int layer) {
        SceneObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        return object.AddBehaviour<T>();
    }

    // Must stay declared ahead of the world: members are destroyed in reverse order, so the world
    // and its colliders go while the physics scene is still there.
    PhysicsScene physics;
    World world;
    int ground = 0, walls = 0;
};

TEST_F(ColliderTest, OverlapFollowsTheObjectsPlaceLayerScaleAndActivity) {
    // Sizes are full edge lengths: a covers x from -1 to 1 and b from 1 to 3, both with their top
    // at y = 0. They meet at (1, 0, 0), so even a tiny sphere there touches both.
    auto& a = Spawn<BoxCollider>("a", Vec3(0, -1, 0), ground);
    a.SetSize(Vec3(2));
    auto& b = Spawn<BoxCollider>("b", Vec3(2, -1, 0), ground);
    b.SetSize(Vec3(2));
    auto& s = Spawn<SphereCollider>("s", Vec3(4, 0, 0), walls);
    // A name without a layer must add nothing to the mask. The second query below would otherwise
    // be able to pick up s, which is on the walls layer.
    LayerMask groundOnly = NamedLayers(world, {"GroundCube", "NoSuchLayer"});
    LayerMask both = NamedLayers(world, {"GroundCube", "Wall"});

    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 1.5f, groundOnly), (std::vector<Collider*>{&a, &b}));
    EXPECT_EQ(physics.OverlapSphere(Vec3(4, 0, 0), 0.2f, groundOnly), std::vector<Collider*>{});

    // An inactive object drops out of queries but keeps its place in the order, and comes back
    // once active again.
    b.object().SetActive(false);
    s.transform().SetPosition(Vec3(1, 0, 0));
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 0.2f, both), (std::vector<Collider*>{&a, &s}));

    b.object().SetActive(true);
    // With a on the walls layer, the ground mask finds b alone, though a still touches the same
    // point.
    a.object().SetLayer(walls);
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 0.2f, groundOnly), (std::vector<Collider*>{&b}));

    // Scaled up three times, the sphere of radius 0.5 reaches 1.5 from its centre.
    s.transform().SetLocalScale(Vec3(3));
    // The boxes end at z = 1, so a sphere of radius zero at z = 1.4 misses them by 0.4 and can
    // only be inside s.
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 1.4f), 0.0f, both), (std::vector<Collider*>{&s}));

    world.Destroy(s.object());
    world.EndFrame();
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 1.4f), 0.0f, both), std::vector<Collider*>{});
}

// A collider is synced only when told of a change: each change that moves, reshapes or relayers one must tell it,
// though the collider itself was not touched.
TEST_F(ColliderTest, QueriesSeeEveryChangeMadeAboveOrBesideAnUntouchedCollider) {
    // The box sits at the origin on the ground layer, below a parent at the origin; another object waits at z = 8.
    struct Parts {
        SceneObject& parent;
        BoxCollider& box;
        SceneObject& elsewhere;
        int wallLayer;
    };
    // A change is a lambda without captures, since it is held as a plain function pointer. All it
    // needs arrives through Parts.
    struct Case {
        const char* name;
        void (*change)(Parts& parts);
        Vec3 at;  // where the box is found afterwards, on the layer it then has
        bool onWalls;
    };
    // In each case the probe point or its mask misses the box beforehand. A size of 6 reaches 3
    // from the centre and so covers x = 2.5. Re-parenting passes false to keep the local place,
    // which puts the box at its new parent's z = 8.
    const Case cases[] = {
        {"parent moved", [](Parts& p) { p.parent.transform().SetPosition(Vec3(5, 0, 0)); }, Vec3(5, 0, 0), false},
        {"parent scaled", [](Parts& p) { p.parent.transform().SetLocalScale(Vec3(6)); }, Vec3(2.5f, 0, 0), false},
        {"re-parented", [](Parts& p) { p.box.transform().SetParent(&p.elsewhere.transform(), false); }, Vec3(0, 0, 8),
         false},
        {"layer", [](Parts& p) { p.box.object().SetLayer(p.wallLayer); }, Vec3(0), true},
        {"parent's layer passed down", [](Parts& p) { p.parent.SetLayerRecursively(p.wallLayer); }, Vec3(0), true},
        {"size", [](Parts& p) { p.box.SetSize(Vec3(6)); }, Vec3(2.5f, 0, 0), false},
        {"centre", [](Parts& p) { p.box.SetCenter(Vec3(3, 0, 0)); }, Vec3(3, 0, 0), false},
    };
    const LayerMask groundOnly = NamedLayers(world, {"GroundCube"});
    const LayerMask wallsOnly = NamedLayers(world, {"Wall"});
    for (const Case& c : cases) {
        SceneObject& parent = world.CreateObject("parent");
        SceneObject& elsewhere = world.CreateObject("elsewhere");
        elsewhere.transform().SetPosition(Vec3(0, 0, 8));
        SceneObject& child = world.CreateObject("box", &parent.transform());
        child.SetLayer(ground);
        auto& box = child.AddBehaviour<BoxCollider>();
        // The mask is for the layer the box ends up on. In the two layer cases the box is already
        // at the probed point, and only its layer keeps it from being found.
        const LayerMask mask = c.onWalls ? wallsOnly : groundOnly;
        // This query also takes in the newly added box, so the one below depends on the change
        // alone being noticed.
        EXPECT_EQ(physics.OverlapSphere(c.at, 0.1f, mask), std::vector<Collider*>{}) << c.name << ", before";

        Parts parts{parent, box, elsewhere, walls};
        c.change(parts);
        EXPECT_EQ(physics.OverlapSphere(c.at, 0.1f, mask), std::vector<Collider*>{&box}) << c.name;

        // Both roots go, because the re-parented box is now below the second one. A box left
        // behind could answer a later case: two of them probe x = 2.5.
        world.Destroy(parent);
        world.Destroy(elsewhere);
        world.EndFrame();
    }
}

// Two colliders share one transform, and one is destroyed while the move is still waiting to be
// synced. The survivor must follow that move and also the next one, which shows it is still being
// told of changes.
TEST_F(ColliderTest, ACollidersGoingBetweenAChangeAndTheSyncLeavesTheOthersOnItsObjectTold) {
    SceneObject& object = world.CreateObject("pair");
    object.SetLayer(ground);
    auto& box = object.AddBehaviour<BoxCollider>();
    auto& sphere = object.AddBehaviour<SphereCollider>();
    LayerMask all{~0u};
    EXPECT_EQ(physics.OverlapSphere(Vec3(0), 0.1f, all), (std::vector<Collider*>{&box, &sphere}));

    // No query may come between the move and the destruction, or the change would no longer be
    // pending when the box goes.
    object.transform().SetPosition(Vec3(4, 0, 0));
    world.Destroy(box);
    world.EndFrame();
    EXPECT_EQ(physics.OverlapSphere(Vec3(4, 0, 0), 0.1f, all), std::vector<Collider*>{&sphere});
    object.transform().SetPosition(Vec3(-4, 0, 0));
    EXPECT_EQ(physics.OverlapSphere(Vec3(-4, 0, 0), 0.1f, all), std::vector<Collider*>{&sphere});

    // The one added last is the first the transform tells.
    auto& late = object.AddBehaviour<BoxCollider>();
    // Same steps with the collider at the other end of the telling order, so removal is tried at
    // both ends.
    object.transform().SetPosition(Vec3(0, 0, 4));
    world.Destroy(late);
    world.EndFrame();
    EXPECT_EQ(physics.OverlapSphere(Vec3(0, 0, 4), 0.1f, all), std::vector<Collider*>{&sphere});
    object.transform().SetPosition(Vec3(0, 0, -4));
    EXPECT_EQ(physics.OverlapSphere(Vec3(0, 0, -4), 0.1f, all), std::vector<Collider*>{&sphere});
}

// A second world uses the same physics scene and is destroyed outright, with no Destroy or
// EndFrame for its objects. Its collider must still leave the physics world, and the pending move
// must not touch it afterwards.
TEST_F(ColliderTest, CollidersOfAWorldTornDownWithoutHooksLeaveThePhysicsWorld) {
    auto other = std::make_unique<World>();
    other->SetService(&physics);
    auto& box = other->CreateObject("box").AddBehaviour<BoxCollider>();
    // Copied now because the box reference dangles once the world is reset.
    const ColliderId id = box.colliderId();
    box.transform().SetPosition(Vec3(3, 0, 0));  // listed for a sync that comes after its world is gone
    other.reset();

    EXPECT_EQ(physics.OverlapSphere(Vec3(3, 0, 0), 0.1f, LayerMask{~0u}), std::vector<Collider*>{});
    EXPECT_EQ(physics.world().Find(id), nullptr);
}

// The physics world refuses a layer it has no room for; the collider then goes without harm to the others.
TEST_F(ColliderTest, AColliderThePhysicsWorldRefusedGoesQuietly) {
    auto& kept = Spawn<BoxCollider>("kept", Vec3(0, 0, 0), ground);
    SceneObject& refused = world.CreateObject("refused");
    // Layer masks have 32 bits, for layers 0 to 31, so 40 has no bit.
    refused.SetLayer(40);
    refused.AddBehaviour<BoxCollider>();
    world.Destroy(refused);
    world.EndFrame();

    // Moving the other collider forces a sync after the refused one has gone, and it must still
    // arrive at its new place.
    kept.transform().SetPosition(Vec3(2, 0, 0));
    EXPECT_EQ(physics.OverlapSphere(Vec3(2, 0, 0), 0.1f, LayerMask{~0u}), std::vector<Collider*>{&kept});
}

// The floor tiles have their tops at y = 0, level with the mover's feet, so they must not block
// it. The wall fills z from 1 to 2. A radius of 0.5 therefore stops the mover at z = 0.5 on the
// near side and at z = 2.5 on the far side.
TEST_F(ColliderTest, MoverSlidesAlongWallsAndTeleportsWhileSwitchedOff) {
    for (int x = -6; x < 6; x += 2)
        for (int z = -6; z < 6; z += 2)
            Spawn<BoxCollider>("cube", Vec3(x + 1, -1, z + 1), ground).SetSize(Vec3(2));
    Spawn<BoxCollider>("wall", Vec3(0, 1, 1.5f), walls).SetSize(Vec3(10, 2, 1));  // near face at z = 1
    auto& hero = Spawn<CapsuleMover>("hero", Vec3(0, 0, 0), 0);
    hero.SetRadius(0.5f);

    // Move returns the distance really covered, not the one asked for: x is kept in full while the
    // wall cuts z short.
    Vec3 moved = hero.Move(Vec3(1, 0, 1));
    EXPECT_NEAR(moved.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hero.transform().position().z, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(hero.transform().position().y, 0.0f) << "feet stay on the ground";

    hero.SetEnabled(false);
    EXPECT_EQ(hero.Move(Vec3(5, 0, 0)), Vec3(0.0f)) << "a switched-off body does not move";
    // Placed while switched off, the mover must pick up this position when enabled. Starting from
    // its old z = 0.5 it would walk away from the wall and end at -0.5.
    hero.transform().SetPosition(Vec3(-3, 0, 3));  // beyond the wall
    hero.SetEnabled(true);
    hero.Move(Vec3(0, 0, -1));
    EXPECT_NEAR(hero.transform().position().z, 2.5f, 1e-3f) << "starts from the new place and meets the far side";

    // Other bodies see the mover as a capsule.
    EXPECT_EQ(physics.OverlapSphere(Vec3(-3, 1, 2.5f), 0.1f, LayerMask{1u}), (std::vector<Collider*>{&hero}));
}

}  // namespace
}  // namespace engine
