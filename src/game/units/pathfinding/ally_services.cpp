#include "game/units/pathfinding/ally_services.h"

#include "core/common/current_game.h"
#include "engine/time/frame_clock.h"

namespace allies {

float DeltaTime(const AllyServices& services) {
    return services.clock.deltaTime();
}

GameEntity First(GameContext& game, const engine::ecs::Matcher& matcher) {
    engine::ecs::Group& group = game.GetGroup(matcher);
    if (group.empty())
        return {};
    return game.Wrap(group.First());
}

bool InPlay(GameContext& game) {
    return GameStarted(game) && !game.currentGameEntity().isNextStageState();
}

}  // namespace allies
