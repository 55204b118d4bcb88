#pragma once
// Captive villagers hear when the hero comes near (their emotion bubble), and each unguarded one keeps an on-screen
// marker: its own screen point when in view, else where the line from the hero leaves the camera's view, with the
// side it leaves by. The villager feature runs this fourth in its list.

#include <memory>

#include "ecs/contexts.h"

std::unique_ptr<engine::ecs::ISystem> MakePlayerNearVillagerExecuteSystem(GameContext& game);
