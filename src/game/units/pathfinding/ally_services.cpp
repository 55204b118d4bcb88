#include "game/units/pathfinding/ally_services.h"

#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"

namespace allies {

double Now(const AllyServices& services) {
    return services.clock.time();
}

float DeltaTime(const AllyServices& services) {
    return services.clock.deltaTime();
}

std::vector<GameEntity> Members(GameContext& game, const engine::ecs::Matcher& matcher) {
    std::vector<GameEntity> out;
    game.GetEntities(game.GetGroup(matcher), out);
    return out;
}

GameEntity First(GameContext& game, const engine::ecs::Matcher& matcher) {
    engine::ecs::Group& group = game.GetGroup(matcher);
    if (group.empty())
        return {};
    return game.Wrap(group.First());
}

GameEntity FindInGroup(GameContext& game, const engine::ecs::Matcher& matcher, int hash) {
    return FindInGroup(game, game.GetGroup(matcher), hash);
}

GameEntity FindInGroup(GameContext& game, const engine::ecs::Group& group, int hash) {
    GameEntity found = GetEntityWithHashCode(game, hash);
    if (!found.alive() || !group.Contains(found.id()))
        return {};
    return found;
}

engine::Vec3 ScenePosition(GameEntity unit) {
    if (unit.hasTransform()) {
        if (engine::SceneTransform* t = unit.transform().value.get())
            return t->position();
    }
    return unit.hasPosition() ? unit.position().value : engine::Vec3{0.0f};
}

bool InPlay(GameContext& game) {
    GameEntity current = game.currentGameEntity();
    return current.alive() && current.isGameStarted() && !current.isNextStageState();
}

}  // namespace allies
