#pragma once
// The root of all entity state: the nine contexts, made together and kept for the life of a run.
//
// Promise: the application object owns one Contexts a run and installs it as the shared instance for the views
// and routines that cannot be handed it; a test may boot, quit and boot again with a fresh one. The Game, Ui and
// Meta contexts index their entities by HashCode; a second live entity presenting a held key is refused.

#include <array>
#include <optional>

#include "ecs/generated/components.h"

class Contexts {
public:
    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    static constexpr const char* HashCode = "HashCode";

    AdvContext adv;
    AnalyticContext analytic;
    AudioContext audio;
    GameContext game;
    InputContext input;
    LevelContext level;
    MetaContext meta;
    StateContext state;
    UiContext ui;

    // A new array each call, in field order.
    std::array<engine::ecs::Context*, 9> allContexts();
    // Destroys every entity of every context, in field order.
    void Reset();

    // The installed root; when none is installed, one is made on first use and kept until ResetSharedInstance().
    static Contexts& sharedInstance();
    static void ResetSharedInstance();

    // Installs a root as the shared instance for its lifetime and puts back the previous one after.
    class Installation {
    public:
        explicit Installation(Contexts& contexts);
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
        ~Installation();

    private:
        Contexts* previous_;
    };

private:
    void InitializeEntityIndices();
};

// The entity whose HashCode is the key, or a null handle.
GameEntity GetEntityWithHashCode(GameContext& context, int value);
UiEntity GetEntityWithHashCode(UiContext& context, int value);
MetaEntity GetEntityWithHashCode(MetaContext& context, int value);

// Every context's event systems, in the order the frame runs them.
class ContextEventSystems : public engine::ecs::Feature {
public:
    explicit ContextEventSystems(Contexts& contexts);
};
