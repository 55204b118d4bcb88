/*
 * A request to show the interstitial sets every matching hero's movement blend to zero.
 */
#include "game/player/movement/interstitial_rest_system.h"
#include "engine/ecs/members.h"

PlayerZeroVelocityIfInterstitialStartedReactSystem::PlayerZeroVelocityIfInterstitialStartedReactSystem(
    GameContext& game)
    : ReactiveSystem(game, GameMatcher::ShowInterstitial.Added()),
      heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::VelocityRatio, GameMatcher::MovementSpeed})) {
}

bool PlayerZeroVelocityIfInterstitialStartedReactSystem::Filter(GameEntity entity) const {
    return entity.requestShowInterstitial();
}

// The request entity itself is not read; heroes lacking VelocityRatio or MovementSpeed are outside
// the group and do not gain a ratio here.
void PlayerZeroVelocityIfInterstitialStartedReactSystem::Execute(GameEntities) {
    for (GameEntity hero : Members(heroes_))
        hero.ReplaceVelocityRatio(0.0f);
}
