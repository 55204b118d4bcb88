#pragma once
// The running level as the current-game entity and the profile tell it.

#include <optional>

#include "ecs/contexts.h"

// A level is being played: the current-game entity is there and its game has started.
inline bool GameStarted(GameContext& game) {
    const GameEntity current = game.currentGameEntity();
    return current.alive() && current.isGameStarted();
}

// A battle is being fought on the running level.
inline bool InCombat(GameContext& game) {
    return game.currentGameEntity().isCombatMode();
}

// The running level counts its living enemies and none is left; false before it counts them.
inline bool NoEnemyLeft(GameContext& game) {
    const GameEntity current = game.currentGameEntity();
    return !current.null() && current.hasAliveEnemiesCount() && current.aliveEnemiesCount().value == 0;
}

// The running level counts its living enemies and some are left; false before it counts them.
inline bool EnemiesLeft(GameContext& game) {
    const GameEntity current = game.currentGameEntity();
    return !current.null() && current.hasAliveEnemiesCount() && current.aliveEnemiesCount().value > 0;
}

// The profile says a bonus level was launched and is being played.
inline bool OnBonusLevel(GameContext& game) {
    const GameEntity profile = game.userDataEntity();
    return !profile.null() && profile.isBonusLevelLaunch();
}

// The hero's level in the profile, `none` (0 unless asked) before the profile has one.
inline int HeroLevel(GameContext& game, int none = 0) {
    const GameEntity profile = game.userDataEntity();
    return profile.hasUserDataPlayerLevel() ? profile.userDataPlayerLevel().value : none;
}

// What GameLevelNumber answers before the profile has a number, for a rule that must then match no level at all:
// a tutorial step bound to a level or an unlock from one, which 0 would take for the first level.
constexpr int kNoLevelNumber = -1;

// The number of the main level the profile stands on, `none` (0 unless asked) before the profile has one.
inline int GameLevelNumber(GameContext& game, int none = 0) {
    const GameEntity profile = game.userDataEntity();
    return profile.hasUserDataGameLevelNumber() ? profile.userDataGameLevelNumber().value : none;
}

// The profile stands on the first main level, number 0; false before the profile has a number, so a rule bound to
// the first level waits for the profile rather than taking an unset number for 0.
inline bool OnFirstGameLevel(GameContext& game) {
    return GameLevelNumber(game, kNoLevelNumber) == 0;
}

// The profile's level type; empty before the profile or its level type is there. A rule that asks whether it is
// on a Main or a Bonus level compares with `==`, so neither holds while the type is unset.
inline std::optional<LevelType> LevelTypeOf(GameContext& game) {
    const GameEntity profile = game.userDataEntity();
    if (!profile.hasUserDataLevelType())
        return std::nullopt;
    return profile.userDataLevelType().Value;
}
