#pragma once
// Every shot in the game flies here: a projectile request becomes a scene object and an entity, flies for its
// duration along its path (arrows and flasks on an arc that follows a moving target, fireballs and spit straight at
// a fixed point), raises hit requests when it lands, and is cleared away after a while.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

namespace engine {
class World;
}

class ProjectileSystems final : public engine::ecs::Feature {
public:
    ProjectileSystems(GameContext& game, engine::World& world);
};
