#pragma once
// Keeping the spawn buildings producing: the search for a free wait position restarts after every spawn, battle
// end, stage change and hero level change, and a golem building may make a new golem once its position is free.

#include <memory>

#include "ecs/contexts.h"

namespace engine::ecs {
class ISystem;
}

std::unique_ptr<engine::ecs::ISystem> MakeStartCheckBotWaitPointAfterLevelUp(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeGolemWaitPointClearReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeStartTimerForSpawnBotReactiveSystem(GameContext& game);
