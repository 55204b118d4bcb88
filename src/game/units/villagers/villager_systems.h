#pragma once
// Caged villagers: freed once every squad guarding them is dead and the hero stops inside their save area.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class VillagerSystems final : public engine::ecs::Feature {
public:
    VillagerSystems(GameContext& game, UiContext& ui);
};
