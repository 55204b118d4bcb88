#pragma once
// The hero's numbers follow their sources: health and armour level follow the player level, damage and weapon level
// the armoury, the trader's upgrade levels give speed, aura, magnet and area attack, rewarded buffs override the
// magnet and aura radii and add sword damage, skins add their bonuses. Completing a level puts the hero back.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/player/hero_settings.h"

class GameConfig;
namespace engine {
class World;
}

// Places 2 to 5 of the hero's list: health by player level, damage by the armoury.
void AddPlayerGrowthSystems(engine::ecs::Feature& list, Contexts& contexts, const GameConfig& config);
// Place 13.
void AddPlayerRestoreOnCompleteLevelSystem(engine::ecs::Feature& list, Contexts& contexts);
// Places 21 to 29: the aura display, the restore, buffs, vendor levels and skin bonuses.
void AddPlayerBuffSystems(engine::ecs::Feature& list, Contexts& contexts, engine::World& world,
                          const GameConfig& config, const HeroSettings& settings);
