#pragma once
// The game camera's rules: the camera entities, the live virtual camera by request, the player as camera 0's
// target, the joystick's angle relative to the camera, the camera's tilt, and the road to the next stage after a
// stage win (the swing to the base, the load and the swing back). Also the reveal of the player-upgrade zone after
// the first fight, which the base's general list runs.

#include <memory>

#include "ecs/contexts.h"

class GameConfig;

namespace engine {
class FrameClock;
class World;
}  // namespace engine

class GameCameraSystems final : public engine::ecs::Feature {
public:
    GameCameraSystems(Contexts& contexts, engine::World& world, const GameConfig& config,
                      const engine::FrameClock& clock);
};

// The camera shows the player-upgrade zone after the first fight; the base's general list holds it.
std::unique_ptr<engine::ecs::ISystem> MakeShowLevelUpgradeReactSystem(Contexts& contexts);
