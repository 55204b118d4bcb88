#pragma once
// The warden form: the hero turns into the crystal giant with the warden's numbers and a health of its own, and
// back when that health is gone or no enemy is left. Both changes take the stick away while their animation plays.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/player/hero_settings.h"

class GameConfig;
namespace engine {
class World;
}

class WardenSystems final : public engine::ecs::Feature {
public:
    WardenSystems(Contexts& contexts, engine::World& world, const GameConfig& config, HeroSettings settings);

private:
    HeroSettings settings_;
};
