/*
 * Builds the hero's feature by adding its systems in a fixed sequence, partly directly and partly
 * through the helpers of each area. The sequence of calls is the running order, so moving a line
 * changes which rule sees whose results.
 */
#include "game/player/player_systems.h"

#include "game/levels/bonus/bonus_chest_systems.h"
#include "game/player/attack/player_attack_systems.h"
#include "game/player/growth/growth_systems.h"
#include "game/player/life/life_systems.h"
#include "game/player/movement/movement_systems.h"
#include "game/player/setup/player_initialize_system.h"

PlayerSystems::PlayerSystems(Contexts& contexts, const GameConfig& config, engine::World& world, HeroSettings settings)
    : settings_(std::move(settings)) {
    // The member is passed on here and below, because the parameter was already moved from.
    Add(MakePlayerInitializeSystem(contexts.game, world, settings_));
    AddPlayerGrowthSystems(*this, contexts, config);
    // A main level takes away the armour a bonus level's chest gave.
    Add(MakeArmorInitializationSystem(contexts));
    AddPlayerMoveSystems(*this, contexts, world);
    AddPlayerRestoreOnCompleteLevelSystem(*this, contexts);
    AddPlayerPositionResetSystem(*this, contexts, world);
    AddPlayerLifeSystems(*this, contexts, world, config);
    Add<PlayerAttackSystems>(contexts.game, config, world);
    AddPlayerBuffSystems(*this, contexts, world, config, settings_);
}
