#pragma once
// Touch input as Input-context state: one touch-data entity carries the phase of the current touch and where it went
// down, where it is now and where it was lifted, in screen pixels (y up). On release a swipe direction is derived
// when the finger travelled far enough. Everything that reacts to the finger reads that entity.

#include "ecs/contexts.h"

namespace engine {
class InputState;
}

// The touch rules in running order: the touch-data entity first, then the swipe read from it.
class TouchDetectSystems final : public engine::ecs::Feature {
public:
    TouchDetectSystems(InputContext& input, const engine::InputState& platformInput);
};
