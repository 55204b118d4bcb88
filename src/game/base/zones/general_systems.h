#pragma once
// The rules every zone and building shares once the buildings exist: the hero-in-zone test, activity by hero
// level, releasing held-back buildings, showing them, the top upgrade level, the reset at level completion, the
// one-second ready timers, the advert-readiness relays and packing between stages.

#include <memory>

#include "ecs/contexts.h"

namespace engine {
class FrameClock;
}

class GeneralSystems final : public engine::ecs::Feature {
public:
    GeneralSystems(Contexts& contexts, const engine::FrameClock& clock);
};

// First showings that raise a level: the storage, the elytra airport and the dragon (the base list runs it).
class SetActiveReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SetActiveReactiveSystem(GameContext& game);

private:
    bool Filter(GameEntity e) const override;
    void Execute(GameEntities entities) override;
    GameContext& game_;
};

// Lights a building or upgrade zone while the wallet covers the rest of its price. No list registers it: the
// zones show their price instead.
std::unique_ptr<engine::ecs::ISystem> MakeCheckLightingBuildingReactiveSystem(GameContext& game);
