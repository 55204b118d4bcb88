#pragma once
// The application's phases, told by one-frame flags on the State context's application-state entity: the
// loading screen and its timer, the timed transition into play, and the reactions to play, win, restart and
// level completion.

#include <functional>
#include <memory>

#include "ecs/ecs.h"

namespace engine {
class FrameClock;
}
class GameConfig;
class BonusLevelSettingsConfig;
class MetaConfig;

struct ApplicationStateSettings {
    const GameConfig& game;
    const BonusLevelSettingsConfig& bonusLevels;
    const MetaConfig& meta;
    // Scaled frame time, read by the two timers.
    const engine::FrameClock& clock;
    // The village's scene switch, which the village feature supplies; without it the list has no such member.
    std::function<std::unique_ptr<engine::ecs::ISystem>()> makeMetaStateProcessing;
};

class ApplicationStateTransitionSystems final : public engine::ecs::Feature {
public:
    ApplicationStateTransitionSystems(StateContext& state, GameContext& game, const ApplicationStateSettings& settings);
};
