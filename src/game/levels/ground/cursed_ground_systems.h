#pragma once
// Cursed ground: each ground cube counts the living enemies whose post lies within 5 of it and darkens for one and
// for two or more; a dead enemy lifts its share, and with no enemy left the whole floor is cleansed. The plane
// under the levels changes its look on bonus levels.

#include "ecs/contexts.h"

class GroundBlockConfig;
class GameConfig;

namespace engine {
class PhysicsScene;
class World;
}  // namespace engine

// Adds the two cursed-ground rules, in their place in the level list.
void AddCursedGroundSystems(engine::ecs::Feature& list, GameContext& game, engine::PhysicsScene& physics,
                            engine::World& world, const GroundBlockConfig& groundBlocks, const GameConfig& config);

class PlaneSystems final : public engine::ecs::Feature {
public:
    PlaneSystems(GameContext& game, engine::World& world);
};
