#pragma once
// The hero's permanent guide in the base and the level: a ground arrow that turns towards what to do next (the
// next building or upgrade to buy, the starter money, the storage, the trader, the attack point or the flag) and
// hides near it, and the choice of the next purchase, which carries HighestPriority.
//
// The base's own list registers these after its initialisation, activity and portal rules, tutorial or not.

#include "ecs/contexts.h"

namespace engine {
class World;
}

class BaseGuidanceArrowSystems final : public engine::ecs::Feature {
public:
    BaseGuidanceArrowSystems(Contexts& contexts, engine::World& world);
};
