#pragma once
// A units frame for tests: the common boot of the core tests, the engine pieces the unit rules reach, and helpers
// that place unit views and make the requests and hits their creators would.

#include "core/common/core_test_support.h"
#include "core/configs/game_config.h"
#include "core/views/instance_heap.h"
#include "engine/nav/navigation.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/random.h"
#include "engine/ui/ui_image.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/dragon/bot_dragon.h"
#include "game/units/enemies/enemy_views.h"
#include "game/units/model/common_systems.h"
#include "game/units/model/hit_request.h"
#include "game/units/model/unit_services.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace units_test {

// Keeps what each pass of a trigger gathered.
class Recorder final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    Recorder(GameContext& game, engine::ecs::Trigger trigger, std::vector<std::vector<GameEntity>>& batches)
        : ReactiveSystem(game, trigger), batches_(batches) {}

private:
    void Execute(GameEntities entities) override { batches_.emplace_back(entities.begin(), entities.end()); }
    std::vector<std::vector<GameEntity>>& batches_;
};

class UnitsTest : public core_test::CoreTest {
protected:
    UnitsTest() {
        world.SetService(&physics);
        world.SetService(&navigation);
        contexts.game.CreateEntity().isStaticCurrentGame(true);
        world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
    }

    UnitServices services() { return UnitServices{clock, random, config, &world, &input}; }

    // A view of kind V with a two-entry health and damage table (10/20 and 3/6) and a simple path agent.
    template <class V>
    V& MakeView(const char* name, engine::Vec3 at = engine::Vec3(0.0f)) {
        engine::SceneObject& object = world.CreateObject(name);
        object.transform().SetPosition(at);
        auto& view = object.AddBehaviour<V>();
        view.health = {10, 20};
        view.damage = {3, 6};
        auto& bridge = object.AddBehaviour<AIPathView>();
        bridge.aIPath = &object.AddBehaviour<engine::PathAgent>();
        bridge.rvoController = &object.AddBehaviour<AvoidanceController>();
        view.aiBaseView = &bridge;
        if constexpr (std::is_same_v<V, EnemyEnderman>) {
            engine::SceneObject& holder = world.CreateObject("hp", &object.transform());
            holder.AddBehaviour<CameraFacingPiece>();
            engine::SceneObject& bar = world.CreateObject("bar", &holder.transform());
            bar.AddBehaviour<EndermanHPbarView>().WardenHPBar = &bar.AddBehaviour<engine::UiImage>();
        }
        return view;
    }

    GameEntity Request(Unit& view, int armour = 0, int weapon = 0, int squad = 0) {
        GameEntity request = contexts.game.CreateEntity();
        request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(&view));
        request.isUnit(true);
        request.AddArmorLevel(armour);
        request.AddWeaponLevel(weapon);
        request.AddSquadIndex(squad);
        if (dynamic_cast<Bot*>(&view) != nullptr && dynamic_cast<BotDragon*>(&view) == nullptr)
            request.AddBotWaitPointIndex(0);
        request.isRequestCreateGameElement(true);
        return request;
    }

    // Places the view and runs the frame in which its unit is made.
    GameEntity Spawn(engine::ecs::Systems& systems, Unit& view, int armour = 0, int weapon = 0, int squad = 0) {
        Request(view, armour, weapon, squad);
        Frame(systems);
        return view.gameEntity();
    }

    // Frames until `seconds` of game time have passed.
    void Run(engine::ecs::Systems& systems, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            Frame(systems);
    }

    engine::PhysicsScene physics;
    engine::Navigation navigation{physics, engine::LayerMask{}, engine::LayerMask{}};
    engine::Random random{7};
    GameConfig config;
};

// The common unit list on its own, as the units feature runs it first.
struct CommonList : engine::ecs::Feature {
    CommonList(GameContext& game, UiContext& ui, const UnitServices& services) {
        Add<CommonSystems>(game, ui, services);
    }
};

}  // namespace units_test
