#pragma once
// The markers over villagers show once the hero has crossed the front border line.

#include <memory>

#include "ecs/contexts.h"

namespace marker_systems {
std::unique_ptr<engine::ecs::ISystem> MakeActivateMarkersReactive(GameContext& game);
}
