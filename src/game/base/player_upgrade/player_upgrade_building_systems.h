#pragma once
// The hero's upgrade zone: gold paid into it raises the hero's level, pauses the joysticks for the level-up, and
// looks up the next price; the zone closes at the current game level's cap unless the game loops.

#include "ecs/contexts.h"

namespace engine {
class Curve;
class FrameClock;
}  // namespace engine

class PlayerUpgradeBuildingSystems final : public engine::ecs::Feature {
public:
    // `tickByLevel` gives the seconds between two gold coins for each hero level.
    PlayerUpgradeBuildingSystems(Contexts& contexts, const engine::FrameClock& clock, const engine::Curve& tickByLevel);
};
