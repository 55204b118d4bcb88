// Physics queries over a level's ground: a thousand 2 m cubes and a few walls.
#include <benchmark/benchmark.h>

#include "engine/physics/capsule_sweep.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

PhysicsWorld Level() {
    PhysicsWorld world;
    for (int x = -20; x < 20; x += 2)
        for (int z = -30; z < 70; z += 2)
            world.Add({{BoxShape{Vec3(1)}, Vec3(x + 1, -1, z + 1)}, 1});
    for (int i = 0; i < 12; ++i)
        world.Add({{BoxShape{Vec3(1)},
                    Vec3(-15.0f + static_cast<float>(i % 4) * 10.0f, 1, static_cast<float>(i / 4) * 25.0f)},
                   2});
    return world;
}

// What the cursed ground asks for each enemy: the ground cubes within 5 of its post.
void BM_OverlapGround(benchmark::State& state) {
    PhysicsWorld world = Level();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.OverlapSphere(Vec3(3, 0, 20), 5.0f, LayerMask{1u << 1}));
}
BENCHMARK(BM_OverlapGround)->Name("physics/overlap/ground_1000");

// The hero's body moved by one frame of walking.
void BM_MoveCapsule(benchmark::State& state) {
    PhysicsWorld world = Level();
    Vec3 position(0, 1, 0);
    float sign = 1.0f;
    for (auto _ : state) {
        position = SweepCapsule(world, CapsuleBody{}, position, Vec3(0.1f * sign, 0, 0.05f), LayerMask{~0u});
        if (std::abs(position.x) > 10.0f)
            sign = -sign;
    }
}
BENCHMARK(BM_MoveCapsule)->Name("physics/move/ground_1000");

}  // namespace
}  // namespace engine
