#pragma once
// The air field: a zone with a reload label that asks for a launch when the hero stands in it at zero while
// enemies live, with no throw of its own. The base does not run it: nothing registers this list.

#include "ecs/contexts.h"

namespace engine {
class World;
}

class AirFieldSystems final : public engine::ecs::Feature {
public:
    AirFieldSystems(Contexts& contexts, engine::World& world);
};

// The air field's availability by the hero's level, outside even the air field's own list.
class AirFieldAvailabilitySystems final : public engine::ecs::Feature {
public:
    explicit AirFieldAvailabilitySystems(Contexts& contexts);
};
