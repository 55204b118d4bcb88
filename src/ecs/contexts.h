#pragma once
// The root of all entity state: the nine contexts, made together and kept for the life of a run.
//
// Promise: the application object owns one Contexts a run and hands it to what needs it (views reach it through
// the run's ViewRegistry); there is no shared instance, so a test may boot, quit and boot again with a fresh one. The
// Game, Ui and Meta contexts index their entities by HashCode; a second live entity presenting a held key is refused.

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

private:
    void InitializeEntityIndices();
};

// The entity whose HashCode is the key, or a null handle.
GameEntity GetEntityWithHashCode(GameContext& context, int value);
UiEntity GetEntityWithHashCode(UiContext& context, int value);
MetaEntity GetEntityWithHashCode(MetaContext& context, int value);

// Adds the generated event and cleanup tables of the contexts to a list, in the order the game's frame runs them
// (its top list ends with them). Meta and Audio are left out: the village's list, which runs only while the
// village is open, ends with the Meta tables, and the audio list ends with the Audio cleanup table. A test or
// benchmark that runs a frame adds the same.
void AddContextTables(engine::ecs::Systems& list, Contexts& contexts);
