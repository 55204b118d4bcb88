#pragma once
// The victory multiplier offer's rules: wiring its buttons, opening it for a stage reward, the sweep of its aim,
// and paying the extra once the player has chosen.

#include "ecs/ecs.h"

namespace engine {
class FrameClock;
}
class MetaConfig;

// The element under the aim at t (0 at the left end, 1 at the right) in a row of n.
int MultiplierIndexAt(float t, int n);

class MetaCurrencyMultiplierSystems final : public engine::ecs::Feature {
public:
    MetaCurrencyMultiplierSystems(Contexts& contexts, const MetaConfig& config, const engine::FrameClock& clock);
};
