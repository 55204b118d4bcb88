#pragma once
// A count-down of three game seconds after which a Ui entity signals that the ability may be enabled
// (`AbilityActivateAfterTimer`, gone at the end of that frame). It signals once; a pause holds it.
//
// Nothing in the running game registers this system and nothing reads its signal; it is kept with its rule, and
// its test shows what it does.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

namespace engine {
class FrameClock;
}

class AbilityWillBeEnableAfterTimerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    static constexpr float kSeconds = 3.0f;

    AbilityWillBeEnableAfterTimerExecuteSystem(UiContext& ui, const engine::FrameClock& clock);
    void Execute() override;

private:
    UiContext& ui_;
    const engine::FrameClock& clock_;
    float left_ = kSeconds;
    bool signalled_ = false;
};
