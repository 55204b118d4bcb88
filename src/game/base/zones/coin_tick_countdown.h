#pragma once
// The hero's coin tick: it counts down while the zone it reports to stays occupied, and a finished tick asks that
// zone to take a coin. The economy runs it; the trader's older pad rules keep a copy of their own by name.

#include <vector>

#include "ecs/contexts.h"

namespace engine {
class FrameClock;
}

class CoinTickCountdown : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CoinTickCountdown(GameContext& game, const engine::FrameClock& clock);

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
    void Execute(GameEntities heroes) override;

    GameContext& game_;
    const engine::FrameClock& clock_;
    engine::ecs::Group& occupied_;
    std::vector<GameEntity> buffer_;
    GameEntity held_;
};
