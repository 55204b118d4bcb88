#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class ColliderTest : public ::testing::Test {
protected:
    ColliderTest() {
        world.SetService(&physics);
        ground = world.AddLayer("GroundCube");
        walls = world.AddLayer("Wall");
    }

    template <class T>
    T& Spawn(const char* name, Vec3 position, int layer) {
        SceneObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        return object.AddBehaviour<T>();
    }

    PhysicsScene physics;
    World world;
    int ground = 0, walls = 0;
};

TEST_F(ColliderTest, OverlapFollowsTheObjectsPlaceLayerScaleAndActivity) {
    auto& a = Spawn<BoxCollider>("a", Vec3(0, -1, 0), ground);
    a.SetSize(Vec3(2));
    auto& b = Spawn<BoxCollider>("b", Vec3(2, -1, 0), ground);
    b.SetSize(Vec3(2));
    auto& s = Spawn<SphereCollider>("s", Vec3(4, 0, 0), walls);
    LayerMask groundOnly = NamedLayers(world, {"GroundCube", "NoSuchLayer"});
    LayerMask both = NamedLayers(world, {"GroundCube", "Wall"});

    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 1.5f, groundOnly), (std::vector<Collider*>{&a, &b}));
    EXPECT_EQ(physics.OverlapSphere(Vec3(4, 0, 0), 0.2f, groundOnly), std::vector<Collider*>{});

    b.object().SetActive(false);
    s.transform().SetPosition(Vec3(1, 0, 0));
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 0.2f, both), (std::vector<Collider*>{&a, &s}));

    b.object().SetActive(true);
    a.object().SetLayer(walls);
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 0), 0.2f, groundOnly), (std::vector<Collider*>{&b}));

    // Scaled up three times, the sphere of radius 0.5 reaches 1.5 from its centre.
    s.transform().SetLocalScale(Vec3(3));
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 1.4f), 0.0f, both), (std::vector<Collider*>{&s}));

    world.Destroy(s.object());
    world.EndFrame();
    EXPECT_EQ(physics.OverlapSphere(Vec3(1, 0, 1.4f), 0.0f, both), std::vector<Collider*>{});
}

TEST_F(ColliderTest, MoverSlidesAlongWallsAndTeleportsWhileSwitchedOff) {
    for (int x = -6; x < 6; x += 2)
        for (int z = -6; z < 6; z += 2)
            Spawn<BoxCollider>("cube", Vec3(x + 1, -1, z + 1), ground).SetSize(Vec3(2));
    Spawn<BoxCollider>("wall", Vec3(0, 1, 1.5f), walls).SetSize(Vec3(10, 2, 1));  // near face at z = 1
    auto& hero = Spawn<CapsuleMover>("hero", Vec3(0, 0, 0), 0);
    hero.SetRadius(0.5f);

    Vec3 moved = hero.Move(Vec3(1, 0, 1));
    EXPECT_NEAR(moved.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hero.transform().position().z, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(hero.transform().position().y, 0.0f) << "feet stay on the ground";

    hero.SetEnabled(false);
    EXPECT_EQ(hero.Move(Vec3(5, 0, 0)), Vec3(0.0f)) << "a switched-off body does not move";
    hero.transform().SetPosition(Vec3(-3, 0, 3));  // beyond the wall
    hero.SetEnabled(true);
    hero.Move(Vec3(0, 0, -1));
    EXPECT_NEAR(hero.transform().position().z, 2.5f, 1e-3f) << "starts from the new place and meets the far side";

    // Other bodies see the mover as a capsule.
    EXPECT_EQ(physics.OverlapSphere(Vec3(-3, 1, 2.5f), 0.1f, LayerMask{1u}), (std::vector<Collider*>{&hero}));
}

}  // namespace
}  // namespace engine
