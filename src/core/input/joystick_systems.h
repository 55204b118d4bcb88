#pragma once
// The joystick's rules: the finger going down places and shows the stick, holding it turns its distance from the
// background's centre into the stick input, lifting it hides the stick and zeroes the input; the input then becomes
// the two axes, the direction and the direction angle (0 up the screen, +90 right, plus the offset angle that the
// game camera sets). Whether the hero follows is JoystickActive, switched on at the start of play, around the
// all-enemies-killed banner and with the vendor panels.

#include "ecs/contexts.h"

namespace engine {
class World;
}

class JoystickSystems final : public engine::ecs::Feature {
public:
    JoystickSystems(Contexts& contexts, engine::World& world);
};
