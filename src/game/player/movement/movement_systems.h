#pragma once
// The hero walks where the joystick points: each new stick direction turns it by at most its turning speed and
// gives it a velocity along its facing (along the stick while its facing is held); lifting the finger stops it.
// Beside that: whether it stands still and since when, whether it is beyond the front border line, the movement
// blend at rest while adverts show or the stick is off, and the reset to the start point on a level load.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

namespace engine {
class World;
}

// Places 7 to 12 of the hero's list.
void AddPlayerMoveSystems(engine::ecs::Feature& list, Contexts& contexts, engine::World& world);
// Place 14.
void AddPlayerPositionResetSystem(engine::ecs::Feature& list, Contexts& contexts, engine::World& world);
