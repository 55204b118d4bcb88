#pragma once
// The bonus buttons' rules: building them, turning a tap's click flag into a rewarded advert request (or the free
// strike), the grant of the answer, the timed buffs a grant starts, and when the buttons and their column show.

#include <memory>

#include "ecs/contexts.h"

class RewardConfig;
namespace engine {
class FrameClock;
class World;
}  // namespace engine

struct PlayerBonusSettings {
    const RewardConfig& config;
    const engine::FrameClock& clock;
    engine::World* world = nullptr;  // where the button views are found; none in tests that make entities
    float timerForDragonDespawn = 0;
    int launchTimerSec = 0;
};

class PlayerBonusSystems final : public engine::ecs::Feature {
public:
    PlayerBonusSystems(Contexts& contexts, const PlayerBonusSettings& settings);

private:
    std::shared_ptr<void> state_;
};
