#pragma once
// The attack cycle of bots and enemies: charge, blow (strike, area strike or shot), recharge, and turning to
// face the target. The hero runs its own.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/model/unit_services.h"

class AttackSystems final : public engine::ecs::Feature {
public:
    AttackSystems(GameContext& game, const UnitServices& services);
};
