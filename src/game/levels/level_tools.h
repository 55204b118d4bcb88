#pragma once
// Small helpers the level rules share: a snapshot of a group's entities, safe to walk while they change.

#include <vector>

#include "ecs/contexts.h"

namespace levels {

inline std::vector<GameEntity> All(GameContext& game, const engine::ecs::Matcher& matcher) {
    std::vector<GameEntity> out;
    game.GetEntities(game.GetGroup(matcher), out);
    return out;
}

inline std::vector<UiEntity> All(UiContext& ui, const engine::ecs::Matcher& matcher) {
    std::vector<UiEntity> out;
    ui.GetEntities(ui.GetGroup(matcher), out);
    return out;
}

}  // namespace levels
