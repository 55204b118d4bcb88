#pragma once
// Turning creation requests into unit entities: a request names a unit view already in the scene and the levels
// that pick its health and damage; the unit is complete before any later rule of the frame sees it.

#include <memory>

#include "game/units/model/unit_services.h"

namespace engine::ecs {
class ISystem;
}

// Every freshly spawned or placed unit (the first rule of the common unit list).
std::unique_ptr<engine::ecs::ISystem> MakeCreateUnitReactSystem(GameContext& game, const UnitServices& services);
// The warriors the save brings back at their wait points (run by the save list, before the units).
std::unique_ptr<engine::ecs::ISystem> MakeCreateSavedUnitReactSystem(GameContext& game, const UnitServices& services);
