/*
 * Maps the level type kept on the main user-data entity to one of two profile entities; the throw
 * after the switch catches a stored value that no case handles.
 */
#include "game/base/money/wallet.h"

#include <stdexcept>

namespace money {

GameEntity WalletProfile(GameContext& game) {
    GameEntity profile = game.userDataEntity();
    const LevelType type = profile.hasUserDataLevelType() ? profile.userDataLevelType().Value : LevelType::Main;
    switch (type) {
        case LevelType::Main:
            return profile;
        case LevelType::Bonus:
            return game.bonusLevelUserDataEntity();
    }
    throw std::out_of_range("the wallet has no profile for level type " + std::to_string(static_cast<int>(type)));
}

}  // namespace money
