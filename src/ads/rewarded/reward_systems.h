#pragma once
// The five reward groups that decide when a bonus button is offered for a rewarded advert. Each group is one Game
// entity with a cycle of timers (wait, offer, recharge) on game time; the game's conditions are copied onto the
// group entities as flags, and each group reads them to show an offer or to skip it.

#include <memory>

#include "ecs/contexts.h"

class RewardConfig;
namespace engine {
class FrameClock;
}

class RewardSystems final : public engine::ecs::Feature {
public:
    RewardSystems(Contexts& contexts, const RewardConfig& config, const engine::FrameClock& clock);

private:
    // What the rules share: the contexts, the config, the clock and their groups.
    std::shared_ptr<void> rules_;
};
