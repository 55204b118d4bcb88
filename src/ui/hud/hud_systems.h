#pragma once
// When the hero's health panels show and hide, and the elytra bomb counter that takes the villager counter's
// place during a flight.

#include "ecs/ecs.h"

namespace engine {
class FrameClock;
class World;
}  // namespace engine

class UIPlayerHUDSystems final : public engine::ecs::Feature {
public:
    UIPlayerHUDSystems(GameContext& game, UiContext& ui, engine::World& world, const engine::FrameClock& clock);
};

class UIPlayerElytraSystems final : public engine::ecs::Feature {
public:
    UIPlayerElytraSystems(GameContext& game, UiContext& ui);
};
