#pragma once
// Making one bot: its view from the warrior pool when the spawner makes pooled warriors, else a new copy of the
// spawner's template, and the creation request the unit model turns into the unit.

#include "ecs/contexts.h"

class Unit;

// The unit view's damage table at that level, clamped to its ends; 0 without a view.
int UnitDamageAt(GameEntity unit, int level);

// Places a new bot of the spawner's template at `position`, bound to wait point `waitIndex`.
void SpawnBotUnit(GameContext& game, GameEntity spawner, engine::Vec3 position, int waitIndex);
