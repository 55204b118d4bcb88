#pragma once
// The summoned dragon: it appears by the hero, fights for a while or until no enemy is left, then rises out of
// sight and is gone; the profile's dragon buff level steps up and down on request.

#include <memory>

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/model/unit_services.h"

class DragonSystems final : public engine::ecs::Feature {
public:
    DragonSystems(GameContext& game, const UnitServices& services);
};

// The dragon button's rule the list leaves out: on the request, an exhausted dragon that is alive but switched off
// flies to the hero in two seconds. Nothing constructs it in play.
std::unique_ptr<engine::ecs::ISystem> MakeDragonSummonedByButtonReactSystem(GameContext& game,
                                                                            const UnitServices& services);
