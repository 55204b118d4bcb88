// Costs of the entity layer on the real Game context, measured the way the game uses it.
#include <benchmark/benchmark.h>

#include "ecs/ecs.h"

namespace {

// Lowers its own remaining time and re-triggers by replacing it, as the game's countdowns do.
class CountdownSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CountdownSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Timer.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasTimer(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.ReplaceTimer(e.timer().Value - 0.016f);
    }
};

// 1,000 entities whose float trigger is replaced by its own system every frame.
void BM_Timer(benchmark::State& state) {
    Contexts contexts;
    engine::ecs::Systems systems;
    systems.Add<CountdownSystem>(contexts.game);
    for (int i = 0; i < 1000; ++i)
        contexts.game.CreateEntity().AddTimer(1e9f);
    systems.Execute();
    for (auto _ : state)
        systems.Execute();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Timer)->Name("ecs/timer");

// Reads a hit message and destroys its carrier.
class HitSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit HitSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Hit.Added()) {}
    long long total = 0;

private:
    bool Filter(GameEntity e) const override { return e.isHit() && e.hasDamage(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            total += e.damage().value + e.hitTargetId().value;
            e.Destroy();
        }
    }
};

// 100 short-lived message entities a frame: a flag and two values, handled once, destroyed.
void BM_Message(benchmark::State& state) {
    Contexts contexts;
    engine::ecs::Systems systems;
    auto& hits = systems.Add<HitSystem>(contexts.game);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            GameEntity message = contexts.game.CreateEntity();
            message.isHit(true);
            message.AddDamage(i);
            message.AddHitTargetId(i * 7);
        }
        systems.Execute();
    }
    benchmark::DoNotOptimize(hits.total);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Message)->Name("ecs/message");

// Walks a kept group of 200 members each pass, as every execute rule does, reading a component of each.
class WalkSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit WalkSystem(GameContext& game) : timers_(game, GameMatcher::Timer) {}
    double total = 0;
    void Execute() override {
        for (GameEntity e : Members(timers_))
            total += e.timer().Value;
    }

private:
    GameGroup timers_;
};

// 200 entities walked by one execute rule a frame.
void BM_Walk(benchmark::State& state) {
    Contexts contexts;
    engine::ecs::Systems systems;
    auto& walk = systems.Add<WalkSystem>(contexts.game);
    for (int i = 0; i < 200; ++i)
        contexts.game.CreateEntity().AddTimer(1.0f);
    systems.Execute();
    for (auto _ : state)
        systems.Execute();
    benchmark::DoNotOptimize(walk.total);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Walk)->Name("ecs/walk");

class IdleSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    IdleSystem(GameContext& game, int slot) : ReactiveSystem(game, engine::ecs::SlotMatcher{slot}.Added()) {}

private:
    void Execute(GameEntities) override {}
};

// One pass over 2,000 reactive systems, none of which has gathered anything.
void BM_Idle(benchmark::State& state) {
    Contexts contexts;
    engine::ecs::Systems systems;
    for (int i = 0; i < 2000; ++i)
        systems.Add<IdleSystem>(contexts.game, i % GameComponentsLookup::TotalComponents);
    for (auto _ : state)
        systems.Execute();
}
BENCHMARK(BM_Idle)->Name("ecs/idle");

// The generated event and cleanup tables of every context in a frame where nothing happened.
void BM_IdleTables(benchmark::State& state) {
    Contexts contexts;
    engine::ecs::Systems systems;
    AddContextTables(systems, contexts);
    for (auto _ : state) {
        systems.Execute();
        systems.Cleanup();
    }
}
BENCHMARK(BM_IdleTables)->Name("ecs/idle_tables");

}  // namespace
