#pragma once
// The hero's coin tick: it counts down while the zone it reports to stays occupied, and a finished tick asks that
// zone to take a coin. The economy runs it; the trader's older pad rules run a copy under a name of their own.

#include <string_view>
#include <vector>

#include "ecs/ecs.h"

namespace engine {
class FrameClock;
}

class CoinTickCountdown final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    CoinTickCountdown(const char* name, GameContext& game, const engine::FrameClock& clock);
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
    void Execute(GameEntities heroes) override;

    const char* name_;
    const engine::FrameClock& clock_;
    GameGroup occupied_;
    GameEntity held_;
};
