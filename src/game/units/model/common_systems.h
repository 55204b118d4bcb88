#pragma once
// The rules every unit shares, in the order a frame needs them: creation, speed, life and the alive counts,
// the search pulses, the attack cycle, hits, and the start and end of a battle.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/model/unit_services.h"

class CommonSystems final : public engine::ecs::Feature {
public:
    CommonSystems(GameContext& game, UiContext& ui, const UnitServices& services);
};
