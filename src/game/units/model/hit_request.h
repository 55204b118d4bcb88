#pragma once
// A blow is asked for as an entity of its own: the hit rules apply its damage to the unit of that HashCode.

#include "ecs/contexts.h"

inline GameEntity RaiseHit(GameContext& game, int damage, int target) {
    GameEntity hit = game.CreateEntity();
    hit.isHit(true);
    hit.AddDamage(damage);
    hit.AddHitTargetId(target);
    return hit;
}
