#pragma once
// Tutorial rules that the game keeps but no list registers: an elytra bypass on level 2, a step for the hero's
// second level on level 0, the config's skip as a rule, the focus timer and the bonus ability button's hiding.
// They are built here so that whoever wants one back can register it as it stands.

#include <memory>

#include "ecs/contexts.h"

namespace idle_tutorial {

std::unique_ptr<engine::ecs::ISystem> MakeElytraWasntUsedBypassStepSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakePlayerReachedSecondLevelStepSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSkipTutorialByConfigBlockSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeTutorialTimerExecuteSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeBonusLevelAbilityVisibilityChangeReactingSystem(GameContext& game,
                                                                                          UiContext& ui);

}  // namespace idle_tutorial
