#pragma once
// The one place where a rewarded advert's answer is turned into its reward: the entity that asked carries
// WaitAdvResult, and a watched advert grants the reward of that entity's kind; a refused one frees the askers.
// Beside it, the 60-second lock of an asker that found no advert ready, and the readiness sent again when the
// player moves between a bonus level and the main game.

#include "ecs/contexts.h"

namespace engine {
class FrameClock;
}

// Adds the grant and the refusal, in this order; they stand in the bonus buttons' list after the click systems.
void AddRewardResultSystems(engine::ecs::Feature& list, Contexts& contexts);

// The not-available locks of the Ui, Game and village askers.
class RewardNotAvailableTimerSystems final : public engine::ecs::Feature {
public:
    RewardNotAvailableTimerSystems(Contexts& contexts, const engine::FrameClock& clock);
};

// On entering or leaving a bonus level during play, the rewarded format's state is written again as it stands.
class ReactionOnTransitionBetweenBonusAndGameReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ReactionOnTransitionBetweenBonusAndGameReactSystem(GameContext& game, AdvContext& adv);

private:
    bool Filter(GameEntity) const override;
    void Execute(GameEntities) override;
    GameContext& game_;
    AdvContext& adv_;
};

// Multiplier times income, truncated toward zero; a product out of range gives the lowest int.
int RewardedIncomeAmount(int income, float multiplier);
