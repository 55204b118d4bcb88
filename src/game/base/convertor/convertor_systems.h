#pragma once
// The gold-to-silver convertor: open while the hero is at the level's cap, it takes gold through the usual zone
// tick and lays one silver coin in its pile for each gold coin paid. The base does not run it: nothing registers
// this list, so no convertor ever exists in play, and the money list's two convertor rules stay idle.

#include "ecs/contexts.h"

namespace engine {
class World;
}

class ConvertorSystems final : public engine::ecs::Feature {
public:
    ConvertorSystems(Contexts& contexts, engine::World& world);
};

// The two convertor rules that the money list runs in its own order: paid gold becomes silver coin requests, and a
// new convertor coin goes into the silver pile. With no convertor set up they find nothing to do.
void AddConvertorMoneyRules(engine::ecs::Feature& money, GameContext& game);
