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
std::unique_ptr<engine::ecs::ISystem> MakeSettledVillagersUpdateRequestReacting(GameContext& game, MetaContext& meta,
                                                                                const MetaConfig& config);
std::unique_ptr<engine::ecs::ISystem> MakeSettledVillagerNumberChangeReacting(GameContext& game, MetaContext& meta);
std::unique_ptr<engine::ecs::ISystem> MakeHardCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta);
std::unique_ptr<engine::ecs::ISystem> MakeMetaCurrencyAmountChangeReacting(GameContext& game, MetaContext& meta);
std::unique_ptr<engine::ecs::ISystem> MakeMetaInfoPanelInitializationReacting(GameContext& game, MetaContext& meta);
std::unique_ptr<engine::ecs::ISystem> MakeMetaExitButtonInteractable(AdvContext& adv, MetaContext& meta);
std::unique_ptr<engine::ecs::ISystem> MakeMetaExitButtonLockOnVillagerOfferClick(MetaContext& meta,
                                                                                 engine::TweenManager& tweens);
std::unique_ptr<engine::ecs::ISystem> MakeMetaLoadingReacting(GameContext& game, MetaContext& meta);
// Stops the village's tweens before its entities go, so no callback writes to what is gone.
std::unique_ptr<engine::ecs::ISystem> MakeMetaUnloadingReacting(GameContext& game, MetaContext& meta,
                                                                engine::TweenManager& tweens);
}  // namespace meta_shell
