#pragma once
// Caged villagers: freed once every squad guarding them is dead and the hero stops inside their save area.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/villagers/village_bookkeeping.h"

class VillagerSystems final : public engine::ecs::Feature {
public:
    // The level table's villagers, stage by stage, feed the village's count of rescued villagers.
    VillagerSystems(GameContext& game, UiContext& ui, std::vector<StageVillagers> levelTable);
};
