#include "game/units/model/unit_services.h"

#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"

namespace units {

float DeltaTime(const UnitServices& services) {
    return services.clock.deltaTime();
}

GameEntity FindInGroup(GameContext& game, const engine::ecs::Matcher& matcher, int hash) {
    return FindInGroup(GameGroup(game, matcher), hash);
}

GameEntity FindInGroup(const GameGroup& group, int hash) {
    GameEntity found = GetEntityWithHashCode(group.context(), hash);
    if (found.null() || !group.group().Contains(found.id()))
        return {};
    return found;
}

const engine::ecs::Matcher& AliveFighters() {
    static const engine::ecs::Matcher matcher = GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                                                    .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player});
    return matcher;
}

const engine::ecs::Matcher& AttackTargets() {
    static const engine::ecs::Matcher matcher = AliveFighters().AnyOf({GameMatcher::Animal});
    return matcher;
}

}  // namespace units
