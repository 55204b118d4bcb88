// Navigation costs: a crowd crossing and a whole-level mesh build.
#include <benchmark/benchmark.h>

#include "engine/nav/nav_world.h"

namespace engine {
namespace {

void AddGround(NavGeometry& geometry, int x0, int x1, int z0, int z1) {
    for (int x = x0; x < x1; x += 2)
        for (int z = z0; z < z1; z += 2)
            geometry.walkable.push_back(NavBox{Vec3(x + 1.0f, -1.0f, z + 1.0f), Vec3(1.0f)});
}

NavObstacle Block(float x, float z, float half) {
    return NavObstacle{
        {{x - half, z - half}, {x + half, z - half}, {x + half, z + half}, {x - half, z + half}}, 0.0f, 2.0f};
}

// An open 32 x 80 m area with a few blocks; two groups of 100 start at either end and swap places.
void BM_Crowd200(benchmark::State& state) {
    constexpr int kSteps = 1500;  // 25 s: both groups meet in the middle and walk on to their ends
    int reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NavWorld nav;
        NavGeometry level;
        AddGround(level, -16, 16, 0, 80);
        for (float x : {-8.0f, 0.0f, 8.0f})
            level.obstacles.push_back(Block(x, 40.0f, 1.0f));
        level.obstacles.push_back(Block(-4.0f, 30.0f, 0.75f));
        level.obstacles.push_back(Block(4.0f, 50.0f, 0.75f));
        nav.SetGeometry(level);
        nav.RebuildIfNeeded();
        for (int group = 0; group < 2; ++group)
            for (int i = 0; i < 100; ++i) {
                float x = -12.0f + static_cast<float>(i % 10) * 2.6f;
                float row = static_cast<float>(i / 10) * 1.2f;
                float z = group == 0 ? 4.0f + row : 76.0f - row;
                NavAgentParams params;
                params.radius = 0.35f;
                NavAgentId id = nav.AddAgent(Vec3(x, 0, z), Quat(1, 0, 0, 0), params);
                nav.SetDestination(id, Vec3(x, 0, group == 0 ? 76.0f - row : 4.0f + row));
            }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            nav.Step(1.0f / 60.0f);
        state.PauseTiming();
        reached = 0;
        for (NavAgentId id = 1; id <= 200; ++id)
            reached += nav.state(id).reached ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["reached"] = reached;
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Crowd200)->Name("nav/crowd/200")->Unit(benchmark::kMillisecond);

// 200 agents on the crowd's area each get a far destination: a full path search apiece.
void BM_Plan200(benchmark::State& state) {
    NavWorld nav;
    NavGeometry level;
    AddGround(level, -16, 16, 0, 80);
    for (float x : {-8.0f, 0.0f, 8.0f})
        level.obstacles.push_back(Block(x, 40.0f, 1.0f));
    nav.SetGeometry(level);
    nav.RebuildIfNeeded();
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 200; ++i)
        ids.push_back(nav.AddAgent(
            Vec3(-12.0f + static_cast<float>(i % 10) * 2.6f, 0, 4.0f + static_cast<float>(i / 10)), Quat(1, 0, 0, 0)));
    bool far = false;
    for (auto _ : state) {
        far = !far;
        for (std::size_t i = 0; i < ids.size(); ++i)
            nav.SetDestination(ids[i], Vec3(-12.0f + static_cast<float>(i % 10) * 2.6f, 0, far ? 76.0f : 10.0f));
    }
}
BENCHMARK(BM_Plan200)->Name("nav/plan/200")->Unit(benchmark::kMillisecond);

// A whole level of 40 x 100 m in 2 m cubes with a few obstacles, built from nothing: what a level swap or an opened
// door costs.
void BM_BuildLevel(benchmark::State& state) {
    NavGeometry level;
    AddGround(level, -20, 20, -30, 70);
    for (int i = 0; i < 12; ++i)
        level.obstacles.push_back(
            Block(-15.0f + static_cast<float>(i % 4) * 10.0f, static_cast<float>(i / 4) * 25.0f, 1.0f));
    for (auto _ : state) {
        NavWorld nav;
        nav.SetGeometry(level);
        nav.RebuildIfNeeded();
        benchmark::DoNotOptimize(nav.hasMesh());
    }
}
BENCHMARK(BM_BuildLevel)->Name("nav/build/level_40x100")->Unit(benchmark::kMillisecond);

// The same level with one door of 3 m opened and closed again: only the tiles round it are built.
void BM_ToggleDoor(benchmark::State& state) {
    NavGeometry closed;
    AddGround(closed, -20, 20, -30, 70);
    NavGeometry open = closed;
    closed.obstacles.push_back(NavObstacle{{{-1.5f, 19.5f}, {1.5f, 19.5f}, {1.5f, 20.5f}, {-1.5f, 20.5f}}, 0.0f, 2.0f});
    NavWorld nav;
    nav.SetGeometry(closed);
    nav.RebuildIfNeeded();
    bool isOpen = false;
    for (auto _ : state) {
        isOpen = !isOpen;
        nav.SetGeometry(isOpen ? open : closed);
        nav.RebuildIfNeeded();
    }
}
BENCHMARK(BM_ToggleDoor)->Name("nav/build/door")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
