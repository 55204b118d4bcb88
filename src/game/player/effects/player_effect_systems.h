#pragma once
// The speed chest of a bonus level: opening it gives the hero a speed factor for a while, shown by the pig it rides
// and a count-down on screen; the effect ends when the time is up or the next level loads.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

namespace engine {
class World;
}

class PlayerEffectSystems final : public engine::ecs::Feature {
public:
    PlayerEffectSystems(Contexts& contexts, engine::World& world);
};
