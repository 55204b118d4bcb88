#pragma once
// The rules every unit shares, in the order a frame needs them: creation, speed, life and the alive counts,
// the search pulses, the attack cycle, hits, and the start and end of a battle.

#include <memory>

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"
#include "game/units/model/unit_services.h"

// Two rules the list leaves out: a win or the base's unpacking would zero the alive-bot count, and an enemy's
// death would zero the profile's count of dead enemies. Nothing constructs them in play.
std::unique_ptr<engine::ecs::ISystem> MakeResetAliveBotCountSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeCountOfEnemyDeathReactiveSystem(GameContext& game);

class CommonSystems final : public engine::ecs::Feature {
public:
    CommonSystems(GameContext& game, UiContext& ui, const UnitServices& services);
};
