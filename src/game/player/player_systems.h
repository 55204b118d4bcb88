#pragma once
// Every rule of the hero, in running order: set-up, growth, movement, life, the attack loop, buffs and upgrades.
// It runs after the money rules and before the units, so hits raised here are applied later in the same pass.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/player/hero_settings.h"

class GameConfig;
namespace engine {
class World;
}

class PlayerSystems final : public engine::ecs::Feature {
public:
    PlayerSystems(Contexts& contexts, const GameConfig& config, engine::World& world, HeroSettings settings);

private:
    HeroSettings settings_;
};
