#pragma once
// The allied bots: spawners reserve wait points and count their timers, new bots fetch a weapon or walk to their
// wait point, face forward there, charge when a battle starts, pick targets by squad, take up the hero's aura and
// gather at the finish points once the level's enemies are dead.
//
// BotSystems holds most of them in running order. The rest stand in the units feature's own list at their places:
// ClearAllWaitPointReactiveSystem, CheckEmptyBotWaitPointReactiveSystem and BotSpawnTimerExecuteSystem after the
// start-check of wait points, BuffImageRotateExecuteSystem after the villagers; each comes from here.

#include <functional>
#include <memory>

#include "ecs/contexts.h"
#include "game/units/pathfinding/ally_services.h"

class GameConfig;

// The unit model's warrior pool systems take the first two places of the bot list; the units feature hands them in.
using AddBotPoolSystems = std::function<void(engine::ecs::Systems&)>;

class BotSystems final : public engine::ecs::Feature {
public:
    BotSystems(Contexts& contexts, const AllyServices& services, const AddBotPoolSystems& poolSystems = {});
};

// The target-search part of the bot list, its twelfth entry.
class BotDefineTargetsSystems final : public engine::ecs::Feature {
public:
    BotDefineTargetsSystems(GameContext& game, const AllyServices& services);
};

// The single systems the units feature registers itself.
std::unique_ptr<engine::ecs::ISystem> MakeClearAllWaitPointReactiveSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::ISystem> MakeCheckEmptyBotWaitPointReactiveSystem(Contexts& contexts);
std::unique_ptr<engine::ecs::ISystem> MakeBotSpawnTimerExecuteSystem(Contexts& contexts, const AllyServices& services,
                                                                     const GameConfig& config);
std::unique_ptr<engine::ecs::ISystem> MakeBuffImageRotateExecuteSystem(Contexts& contexts);

// Kept but registered nowhere: a chase by nearest enemy (optionally one no other bot chases) on the slow pulse, and
// the spawn timer as a self-triggering rule without the village's multiplier.
std::unique_ptr<engine::ecs::ISystem> MakeBotSearchEnemyInAgroRangeSystem(Contexts& contexts, bool unique);
std::unique_ptr<engine::ecs::ISystem> MakeBotSpawnTimerReactiveSystem(Contexts& contexts, const AllyServices& services);
