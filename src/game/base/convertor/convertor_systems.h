#pragma once
// The gold-to-silver convertor: open while the hero is at the level's cap, it takes gold through the usual zone
// tick and lays one silver coin in its pile for each gold coin paid. The base does not run it: nothing registers
// this list, so no convertor ever exists in play.

#include "ecs/contexts.h"

namespace engine {
class World;
}

class ConvertorSystems final : public engine::ecs::Feature {
public:
    ConvertorSystems(Contexts& contexts, engine::World& world);
};

// The two convertor rules that a money list would run in its own order: paid gold becomes silver coin requests, and
// a new convertor coin goes into the silver pile. No list of the game holds them.
void AddConvertorMoneyRules(engine::ecs::Feature& money, GameContext& game);
