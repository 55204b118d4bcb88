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

SystemPtr MakeSettledVillagersUpdateRequestReacting(GameContext& game, MetaContext& meta, const MetaConfig& config);
SystemPtr MakeSettledVillagerNumberChangeReacting(GameContext& game, MetaContext& meta);
SystemPtr MakeHardCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta);
SystemPtr MakeMetaCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta);
SystemPtr MakeMetaInfoPanelInitializationReacting(GameContext& game, MetaContext& meta);
SystemPtr MakeMetaExitButtonInteractable(AdvContext& adv, MetaContext& meta);
SystemPtr MakeMetaExitButtonLockOnVillagerOfferClick(MetaContext& meta, engine::TweenManager& tweens);
SystemPtr MakeMetaLoadingReacting(GameContext& game, MetaContext& meta);
// Stops the village's tweens before its entities go, so no callback writes to what is gone.
SystemPtr MakeMetaUnloadingReacting(GameContext& game, MetaContext& meta, engine::TweenManager& tweens);
}  // namespace meta_shell
