// Frames of the unit rules alone, with N units facing each other (half a side) and every enemy fighting: the
// share of a battle frame that the unit model takes, without path finding, bots' own searches or drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/configs/game_config.h"
#include "core/views/instance_heap.h"
#include "core/views/view_registry.h"
#include "ecs/contexts.h"
#include "engine/nav/navigation.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "engine/tween/tween_manager.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/enemies/enemy_systems.h"
#include "game/units/enemies/enemy_views.h"
#include "game/units/model/common_systems.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace {

// Members are constructed in the order they are declared, and later ones are built from earlier
// ones: navigation from physics, services from clock, random and config. Keep that order when
// adding a member. The systems come last, so they are destroyed before the contexts they were
// created with.
struct Battle {
    explicit Battle(int units) {
        world.CreateScene("Main");
        world.SetService(&clock);
        world.SetService(&tweens);
        world.SetService(&physics);
        world.SetService(&navigation);
        world.SetService(&input);
        world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
        contexts.game.CreateEntity().isStaticCurrentGame(true);
        contexts.game.ReplaceEnemySpawnCounter(units);
        systems.Add<CommonSystems>(contexts.game, contexts.ui, services);
        systems.Add<EnemySystems>(contexts.game);
        AddContextTables(systems, contexts);
        for (int i = 0; i < units; ++i) {
            const bool enemy = i % 2 == 0;
            // Units come in facing pairs, twenty pairs to a row. Unit 0 is an enemy at x -12, z 10
            // and unit 1 a bot at x -12, z 9; unit 41 starts the bots' second row at x -12, z 7.5,
            // so further rows grow away from the front.
            const float x = static_cast<float>((i / 2) % 20) * 1.2f - 12.0f;
            const float z = (enemy ? 10.0f : 9.0f) + static_cast<float>(i / 40) * 1.5f * (enemy ? 1.0f : -1.0f);
            // The two calls return unrelated reference types, so one side is cast to Unit& to give
            // the conditional a common type.
            Unit& view = enemy ? static_cast<Unit&>(Place<EnemyWarrior>(x, z)) : Place<BotWarrior>(x, z);
            GameEntity request = contexts.game.CreateEntity();
            request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(&view));
            request.isUnit(true);
            request.AddArmorLevel(0);
            request.AddWeaponLevel(0);
            request.AddSquadIndex(0);
            request.AddBotWaitPointIndex(0);
            request.isRequestCreateGameElement(true);
        }
        // One frame handles the creation requests first, so that the battle start of the next
        // frame meets units that have been through the rules.
        Frame();
        contexts.game.CreateEntity().isBattleStart(true);
        Frame();
    }

    template <class V>
    V& Place(float x, float z) {
        engine::SceneObject& object = world.CreateObject("unit");
        object.transform().SetPosition({x, 0, z});
        auto& view = object.AddBehaviour<V>();
        // Health is a million times the damage, so ordinary hits hardly thin the crowd while
        // frames are being measured.
        view.health = {1000000};
        view.damage = {1};
        auto& bridge = object.AddBehaviour<AIPathView>();
        bridge.aIPath = &object.AddBehaviour<engine::PathAgent>();
        bridge.rvoController = &object.AddBehaviour<AvoidanceController>();
        view.aiBaseView = &bridge;
        return view;
    }

    void Frame() {
        // A fixed step gives each frame the same game time, however long the machine takes to
        // compute it.
        clock.BeginFrame(1.0 / 60.0);
        systems.Execute();
        systems.Cleanup();
        tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
        world.EndFrame();
    }

    Contexts contexts;
    engine::World world;
    engine::FrameClock clock;
    engine::TweenManager tweens;
    engine::PhysicsScene physics;
    engine::Navigation navigation{physics, engine::LayerMask{}, engine::LayerMask{}};
    engine::InputState input;
    engine::Random random{3};
    GameConfig config;
    ViewRegistry views{contexts, world};
    UnitServices services{clock, random, config, &world, nullptr};
    engine::ecs::Systems systems;
};

void BM_UnitRules(benchmark::State& state) {
    // Building the battle and its two opening frames stay outside the timed loop.
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        battle.Frame();
    // An item is one unit in one frame, which makes the rates of different unit counts comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnitRules)->Name("units/rules")->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
