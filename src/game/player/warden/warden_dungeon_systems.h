#pragma once
// The warden dungeon's life in a level: its reward timer starts with play, it rises when the timer has run (never on
// a bonus level, nor during a launch or a flight), the hero standing on it while an advert is ready counts its
// button down and asks for the advert, and it sinks when no enemy is left.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class GameConfig;
namespace engine {
class World;
}

class WardenDungeonReactiveSystems final : public engine::ecs::Feature {
public:
    WardenDungeonReactiveSystems(Contexts& contexts, engine::World& world, const GameConfig& config);
};
