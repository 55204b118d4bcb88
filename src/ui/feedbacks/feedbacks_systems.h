#pragma once
// Turns game events into the play flags of the feedback entity: one small rule an event, with coin pick-ups and
// payments paced so that a stream of coins does not drown everything else.

#include "ecs/ecs.h"

class FeedbacksConfig;
namespace engine {
class FrameClock;
class World;
}  // namespace engine

class FeedbacksSystems final : public engine::ecs::Feature {
public:
    FeedbacksSystems(GameContext& game, UiContext& ui, engine::World& world, const engine::FrameClock& clock,
                     const FeedbacksConfig& config);
};
