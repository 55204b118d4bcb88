#pragma once
// The villagers' life: as many figures as the settled villagers call for, spread over the routes; the ones new
// since the last visit appear one after another; every figure walks its loop at a steady pace.

#include "ecs/ecs.h"

namespace engine {
class World;
}
class MetaConfig;

// The number of figures for `settled` villagers: all of them up to the threshold, then ever fewer, up to the
// maximum. Rounds halves to even, as the walking figures always have.
int VillagerFigureCount(int settled, int threshold, int maximum, int capacity);

class MetaLifeSimulationSystems final : public engine::ecs::Feature {
public:
    MetaLifeSimulationSystems(Contexts& contexts, const MetaConfig& config, engine::World& world);
};
