#include "core/common/level_profile.h"

#include <stdexcept>
#include <string>

GameEntity LevelProfile(GameContext& game) {
    GameEntity profile = game.userDataEntity();
    const LevelType type = profile.hasUserDataLevelType() ? profile.userDataLevelType().Value : LevelType::Main;
    switch (type) {
        case LevelType::Main:
            return profile;
        case LevelType::Bonus:
            return game.bonusLevelUserDataEntity();
    }
    throw std::out_of_range("no profile for level type " + std::to_string(static_cast<int>(type)));
}
