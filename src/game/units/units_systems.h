#pragma once
// The units feature: everything that fighters other than the hero do in a frame, in its running order.

#include <memory>

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/model/unit_services.h"
#include "game/units/villagers/village_bookkeeping.h"

class AnimalConfig;

class UnitsSystems final : public engine::ecs::Feature {
public:
    UnitsSystems(Contexts& contexts, const UnitServices& services, const AnimalConfig& animals,
                 std::vector<StageVillagers> levelTable);
};
