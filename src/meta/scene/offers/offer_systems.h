#pragma once
// The villager offer: the offering villager comes and goes on its timers, shows whether an advert is ready, and a
// tap while one is ready plays it for the reward; the end of the advert sends the villager away again.

#include "ecs/ecs.h"

namespace engine {
class World;
}  // namespace engine
class MetaConfig;

class OfferSystems final : public engine::ecs::Feature {
public:
    OfferSystems(Contexts& contexts, const MetaConfig& config, engine::World& world);
};
