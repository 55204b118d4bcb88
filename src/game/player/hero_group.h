#pragma once
// A group of Game entities walked through a snapshot, so a rule may change the group while it walks.

#include <vector>

#include "ecs/contexts.h"

class HeroGroup {
public:
    HeroGroup(GameContext& game, const engine::ecs::Matcher& matcher) : game_(game), group_(game.GetGroup(matcher)) {}
    const std::vector<GameEntity>& entities() {
        game_.GetEntities(group_, buffer_);
        return buffer_;
    }
    // The first member, or a null handle.
    GameEntity first() {
        const auto& all = entities();
        return all.empty() ? GameEntity{} : all.front();
    }

private:
    GameContext& game_;
    engine::ecs::Group& group_;
    std::vector<GameEntity> buffer_;
};
