/*
 * Supplies the frame's game time and the shared matchers that pick out units. A matcher is built
 * on its first call and handed out by reference afterwards, so callers need not keep a copy.
 */
#include "game/units/model/unit_services.h"

#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"

namespace units {

float DeltaTime(const UnitServices& services) {
    return services.clock.deltaTime();
}

const engine::ecs::Matcher& LivingEnemies() {
    static const engine::ecs::Matcher matcher =
        GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Enemy, GameMatcher::Alive});
    return matcher;
}

const engine::ecs::Matcher& AliveFighters() {
    static const engine::ecs::Matcher matcher = GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                                                    .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player});
    return matcher;
}

const engine::ecs::Matcher& AttackTargets() {
    // Extends the fighters' matcher, so a companion must still be an alive unit to match.
    static const engine::ecs::Matcher matcher = AliveFighters().AnyOf({GameMatcher::Animal});
    return matcher;
}

}  // namespace units
