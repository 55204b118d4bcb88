#pragma once
// Keys, doors and key chests of bonus levels: the hero picks a key up by walking to it; standing in a door's or
// chest's zone with a key fills an unlock circle, then one key is spent and the lock opens; a chest throws out its
// gold. Opened locks and taken keys are saved under their objects' names and forgotten at the next level load.

#include "ecs/contexts.h"

class GameConfig;

namespace engine {
class World;
class FrameClock;
class TweenManager;
class Random;
class PreferenceStore;
}  // namespace engine

struct DoorServices {
    const engine::FrameClock& clock;
    engine::TweenManager& tweens;
    engine::Random& random;
    engine::PreferenceStore& prefs;
    // The chests' coins are copies of the balance sheet's coin templates, made in this world.
    engine::World& world;
    const GameConfig& game;
};

class DoorSystems final : public engine::ecs::Feature {
public:
    DoorSystems(Contexts& contexts, const DoorServices& services);
};
