#pragma once
// A small boot for the core tests: one run's contexts, a world with one scene and the engine services the core
// reaches through it, and a frame that runs a system list the way the game scene's root does.

#include <gtest/gtest.h>

#include <memory>

#include "core/views/view_registry.h"
#include "ecs/contexts.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/input.h"
#include "engine/platform/simulated_input.h"
#include "engine/scene/world.h"
#include "engine/scratch_preferences.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace core_test {

class CoreTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    CoreTest() {
        world.CreateScene("Main");
        world.SetErrorHandler([](const std::exception& error, const engine::Behaviour&, const char* hook) {
            ADD_FAILURE() << hook << ": " << error.what();
        });
        world.SetService<engine::InputState>(&input);
        world.SetService<engine::FrameClock>(&clock);
        world.SetService<engine::TweenManager>(&tweens);
        world.SetService<engine::AudioSystem>(&audio);
        world.SetService<engine::PreferenceStore>(prefs.get());
        world.SetService<engine::UiEventSystem>(&ui);
    }

    // One frame: the touch of this frame, the interface, the systems' execute pass with the event tables last,
    // the cleanup pass with the cleanup tables last, then the objects destroyed meanwhile go. Tests that look at
    // one-frame flags split it.
    void Frame(engine::ecs::Systems& systems) {
        Execute(systems);
        Finish(systems);
    }
    void Execute(engine::ecs::Systems& systems) {
        input.BeginFrame();
        clock.BeginFrame(kFrame);
        ui.Layout(screen);
        if (input.touchCount() == 1)
            ui.Process(static_cast<engine::PointerPhase>(input.touch().phase), input.touch().position);
        systems.Execute();
        tables.Execute();
    }
    void Finish(engine::ecs::Systems& systems) {
        systems.Cleanup();
        tables.Cleanup();
        tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
        world.EndFrame();
    }

    // A screen-space canvas the size of the screen, so a canvas unit is a pixel.
    engine::Canvas& MakeCanvas() {
        engine::SceneObject& object = world.CreateObject("Canvas");
        auto& canvas = object.AddBehaviour<engine::Canvas>();
        canvas.referenceResolution = screen;
        object.AddBehaviour<engine::UiRect>().Stretch();
        return canvas;
    }

    engine::Vec2 screen{1080.0f, 1920.0f};
    Contexts contexts;
    engine::World world;
    engine::InputState input;
    engine::SimulatedInput finger{input};
    engine::FrameClock clock;
    engine::TweenManager tweens;
    engine::AudioSystem audio{engine::AudioSystem::Options{.openDevice = false}};
    engine::testing::ScratchPreferences prefs = engine::testing::ScratchPreferenceStore();
    engine::UiEventSystem ui{world};
    ViewRegistry views{contexts, world};
    // The generated event and cleanup tables, as the game's frame runs them.
    struct Tables : engine::ecs::Feature {
        explicit Tables(Contexts& c) { AddContextTables(*this, c); }
    } tables{contexts};
};

}  // namespace core_test
