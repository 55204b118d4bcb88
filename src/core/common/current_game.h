#pragma once
// The running level as the current-game entity tells it.

#include "ecs/contexts.h"

// A level is being played: the current-game entity is there and its game has started.
inline bool GameStarted(GameContext& game) {
    const GameEntity current = game.currentGameEntity();
    return current.alive() && current.isGameStarted();
}
