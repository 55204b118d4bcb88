#pragma once
// Initialise systems that make the five reward-group entities. The groups' own lists already make them when they
// are built, so the game lists none of these; they are kept for a list that would make its group at start.

#include <memory>
#include <vector>

#include "ecs/contexts.h"

// In the order of the groups: TNT and elytra, battle, universal, Blade Fury, no-move.
std::vector<std::unique_ptr<engine::ecs::ISystem>> MakeRewardGroupInitializers(GameContext& game);
