#pragma once
// Camera reveals of what has just become available: buildings unlocked by a new hero level, the TNT launcher and
// the elytra airport on their first level. A reveal points a virtual camera at the place, locks the joystick and
// starts a timer; when the timer runs out the camera returns to the hero and, a second later, the joystick and a
// waiting hero-upgrade zone are released. The timer also ends the reveals that other features start.

#include "ecs/contexts.h"

class TutorialConfig;

namespace engine {
class FrameClock;
class TweenManager;
}  // namespace engine

class FutureStateSystems final : public engine::ecs::Feature {
public:
    FutureStateSystems(Contexts& contexts, const TutorialConfig& config, engine::TweenManager& tweens,
                       const engine::FrameClock& clock);
};
