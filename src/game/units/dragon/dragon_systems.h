#pragma once
// The summoned dragon: it appears by the hero, fights for a while or until no enemy is left, then rises out of
// sight and is gone; the profile's dragon buff level steps up and down on request.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/model/unit_services.h"

class DragonSystems final : public engine::ecs::Feature {
public:
    DragonSystems(GameContext& game, const UnitServices& services);
};
