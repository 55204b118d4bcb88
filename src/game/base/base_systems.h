#pragma once
// The base's own list: it builds the base from its view, runs the start attack point and raises the levels that
// the first showing of the storage, the elytra airport and the dragon bring.

#include "ecs/contexts.h"

namespace engine {
class World;
}

class BaseSystems final : public engine::ecs::Feature {
public:
    BaseSystems(Contexts& contexts, engine::World& world);
};
