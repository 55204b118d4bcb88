#pragma once
// The hero fights by itself: alive and beyond the front border line it picks the nearest living enemy in range,
// charges, lands its blow and recharges. A melee blow strikes the target, or with the area attack the first units
// in front of it in range; the warden strikes everything in front of it in range; an archer shoots an arrow that
// may miss. Blows only raise hit requests and arrow requests: the unit rules and the projectiles apply them.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class GameConfig;
namespace engine {
class World;
}

class PlayerAttackSystems final : public engine::ecs::Feature {
public:
    PlayerAttackSystems(GameContext& game, const GameConfig& config, engine::World& world);
};
