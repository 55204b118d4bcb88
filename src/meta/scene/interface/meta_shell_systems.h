#pragma once
// The village's standing interface rules: the info panel's figures, settling rescued villagers into free places,
// what a visit does on loading and unloading, and when the exit button may be pressed.

#include <memory>

#include "ecs/ecs.h"

namespace engine {
class TweenManager;
}
class MetaConfig;

namespace meta_shell {
using SystemPtr = std::unique_ptr<engine::ecs::ISystem>;

SystemPtr SettledVillagersUpdateRequestReacting(GameContext& game, MetaContext& meta, const MetaConfig& config);
SystemPtr SettledVillagerNumberChangeReacting(GameContext& game, MetaContext& meta);
SystemPtr HardCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta);
SystemPtr MetaCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta);
SystemPtr MetaInfoPanelInitializationReacting(GameContext& game, MetaContext& meta);
SystemPtr MetaExitButtonInteractable(AdvContext& adv, MetaContext& meta);
SystemPtr MetaExitButtonLockOnVillagerOfferClick(MetaContext& meta, engine::TweenManager& tweens);
SystemPtr MetaLoadingReacting(GameContext& game, MetaContext& meta);
// Stops the village's tweens before its entities go, so no callback writes to what is gone.
SystemPtr MetaUnloadingReacting(GameContext& game, MetaContext& meta, engine::TweenManager& tweens);
}  // namespace meta_shell
