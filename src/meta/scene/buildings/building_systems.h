#pragma once
// The village buildings' rules: their level from the saved progress, buying the next level, the price of the
// next level, what each kind does when its level changes, and their labels.

#include "ecs/ecs.h"

namespace engine {
class World;
}
class MetaConfig;

class MetaBuildingsSystems final : public engine::ecs::Feature {
public:
    MetaBuildingsSystems(Contexts& contexts, const MetaConfig& config, engine::World& world);
};
