#pragma once
// The hero never leaves the game: dead on an ordinary level it waits deathAnimationTime seconds of game time and
// is put back at its start point with full health; dead on a bonus level it opens the resurrection window, whose
// continue button respawns it at once. Outside the fighting zone, off bonus levels and below full health it heals
// a share of its maximum health each interval.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class GameConfig;
namespace engine {
class World;
}

// Places 15 to 19 of the hero's list.
void AddPlayerLifeSystems(engine::ecs::Feature& list, Contexts& contexts, engine::World& world,
                          const GameConfig& config);
