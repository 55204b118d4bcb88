#pragma once
// Initialise systems that make the five reward-group entities. The groups' own lists already make them when they
// are built, so no list of the game holds these; they are built with their rule all the same.

#include <memory>
#include <vector>

#include "ecs/contexts.h"

// In the order of the groups: TNT and elytra, battle, universal, Blade Fury, no-move.
std::vector<std::unique_ptr<engine::ecs::ISystem>> MakeRewardGroupInitializers(GameContext& game);
