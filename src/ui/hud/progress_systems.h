#pragma once
// The level progress bar's fill, the villager counter's value and the island map's page after a won level.

#include <functional>

#include "ecs/ecs.h"

class MapConfig;

// The number of stages of a level table row: (bonus table?, row). The level tables answer.
using StageCount = std::function<int(bool bonus, int row)>;

namespace progress_systems {
std::unique_ptr<engine::ecs::ISystem> MakeUILevelProgressOnEnemyDeathReact(GameContext& game, UiContext& ui,
                                                                           StageCount stages);
std::unique_ptr<engine::ecs::ISystem> MakeUILevelProgressOnLoadAndStageChangingReact(GameContext& game, UiContext& ui,
                                                                                     StageCount stages);
std::unique_ptr<engine::ecs::ISystem> MakeUIPlayerVillagerExecute(GameContext& game, UiContext& ui);
std::unique_ptr<engine::ecs::ISystem> MakeUIMapLevelFinishReactive(GameContext& game, UiContext& ui,
                                                                   const MapConfig& map);
// Left out of the interface list on purpose: the newer bar they fed is not placed in the game.
std::unique_ptr<engine::ecs::ISystem> MakeUpdateLevelProgressEnemyChangeReact(GameContext& game, UiContext& ui);
std::unique_ptr<engine::ecs::ISystem> MakeUpdateLevelProgressStageChangeReact(GameContext& game, UiContext& ui,
                                                                              StageCount stages);

// k/S + (1/S)/E x D: the stages behind and the share of this stage's enemies that are down.
float Progress(int stages, int stage, int enemies, int dead);
}  // namespace progress_systems
