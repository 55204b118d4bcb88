#pragma once
// Whether an elytra strike runs, as its airport, its flyer and its target cross each keep the mark.

#include "ecs/contexts.h"

// The entity marks a strike under way; false for one without the mark.
inline bool ElytraStrikeActive(GameEntity e) {
    return e.hasElytraActive() && e.elytraActive().value;
}
