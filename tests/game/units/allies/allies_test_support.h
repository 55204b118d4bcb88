#pragma once
// A small world for the allied rules: contexts, a scene with its view registry, a clock stepped at 60 Hz and one
// seeded random source; the rules under test run first, then the event and cleanup tables, as in a frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/views/instance_heap.h"
#include "core/views/view_registry.h"
#include "ecs/contexts.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "engine/tween/tween_manager.h"
#include "game/units/pathfinding/ally_services.h"

namespace allies_test {

class AlliesTest : public ::testing::Test {
protected:
    AlliesTest() {
        world.SetService<engine::FrameClock>(&clock);
        world.SetService<engine::TweenManager>(&tweens);
        contexts.game.isStaticCurrentGame(true);
        world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
        clock.BeginFrame(1.0 / 60.0);
    }

    // Builds the list under test followed by the frame's generated tables.
    template <class T, class... Args>
    T& Use(Args&&... args) {
        T& added = systems.Add<T>(std::forward<Args>(args)...);
        return added;
    }
    void Start() {
        systems.Add<GameEventSystems>(contexts.game);
        systems.Add<GameCleanupSystems>(contexts.game);
        systems.Initialize();
    }
    void Frame(double dt = 1.0 / 60.0) {
        clock.BeginFrame(dt);
        systems.Execute();
        systems.Cleanup();
        tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    GameEntity CurrentGame() { return contexts.game.currentGameEntity(); }
    void StartPlay() { CurrentGame().isGameStarted(true); }

    // A unit standing at `p`, with a scene object of its own so that it has a hash code and a transform.
    GameEntity UnitAt(engine::Vec3 p, const std::string& name = "unit") {
        engine::SceneObject& object = world.CreateObject(name);
        object.transform().SetPosition(p);
        GameEntity e = contexts.game.CreateEntity();
        e.AddTransform(engine::Ref<engine::SceneTransform>(&object.transform()));
        e.AddHashCode(static_cast<int>(object.id()));
        e.AddPosition(p);
        e.isUnit(true);
        return e;
    }

    Contexts contexts;
    engine::World world;
    ViewRegistry registry{contexts, world};
    engine::FrameClock clock;
    engine::TweenManager tweens;
    engine::Random random{11};
    AllyServices services{clock, random, &world};
    engine::ecs::Systems systems;
};

}  // namespace allies_test
