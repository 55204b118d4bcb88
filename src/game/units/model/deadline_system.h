#pragma once
// A timed state that ends once the game clock reaches the deadline its entity carries. The charge and the recharge
// of the units, the hero and the animals are rows of it: each names its rule, the entities that carry the deadline,
// how the deadline is read and what ending it does.

#include <string_view>

#include "ecs/ecs.h"
#include "engine/ecs/systems.h"

namespace engine {
class FrameClock;
}

class DeadlineSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    using Due = float (*)(GameEntity carrier);
    using End = void (*)(GameEntity carrier);
    // The clock must outlive the rule.
    DeadlineSystem(const char* name, GameContext& game, const engine::FrameClock& clock,
                   const engine::ecs::Matcher& carriers, Due due, End end);
    std::string_view name() const override { return name_; }
    void Execute() override;

private:
    const char* name_;
    const engine::FrameClock& clock_;
    GameGroup carriers_;
    Due due_;
    End end_;
};
