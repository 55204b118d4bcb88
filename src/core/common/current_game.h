#pragma once
// The running level as the current-game entity tells it.

#include "ecs/contexts.h"

// A level is being played: the current-game entity is there and its game has started.
inline bool GameStarted(GameContext& game) {
    const GameEntity current = game.currentGameEntity();
    return current.alive() && current.isGameStarted();
}

// The profile says a bonus level was launched and is being played.
inline bool OnBonusLevel(GameContext& game) {
    const GameEntity profile = game.userDataEntity();
    return !profile.null() && profile.isBonusLevelLaunch();
}

// The hero's level in the profile, 0 before the profile has one.
inline int HeroLevel(GameContext& game) {
    const GameEntity profile = game.userDataEntity();
    return !profile.null() && profile.hasUserDataPlayerLevel() ? profile.userDataPlayerLevel().value : 0;
}

// The number of the main level the profile stands on, 0 before the profile has one.
inline int GameLevelNumber(GameContext& game) {
    const GameEntity profile = game.userDataEntity();
    return !profile.null() && profile.hasUserDataGameLevelNumber() ? profile.userDataGameLevelNumber().value : 0;
}
