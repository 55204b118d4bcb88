#pragma once
// The money feature: coins appear, drop, fly to the hero, are carried, spent into zones and gathered into the
// starter stack's pile; gems and village money change through requests. Registered after the base features.

#include <memory>

#include "ecs/contexts.h"
#include "game/base/money/money_settings.h"

namespace engine {
class World;
}

class MoneySystems final : public engine::ecs::Feature {
public:
    MoneySystems(Contexts& contexts, engine::World& world, MoneySettings settings);
    ~MoneySystems() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};
