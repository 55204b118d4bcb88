/*
 * Picks the profile entity that belongs to the current level type, and adds gold or silver to a
 * wallet entity, answering the new total.
 */
#include "core/common/level_profile.h"
#include "core/common/current_game.h"

#include <stdexcept>
#include <string>

GameEntity LevelProfile(GameContext& game) {
    // An unset level type counts as Main.
    const LevelType type = LevelTypeOf(game).value_or(LevelType::Main);
    switch (type) {
        case LevelType::Main:
            return game.userDataEntity();
        case LevelType::Bonus:
            return game.bonusLevelUserDataEntity();
    }
    // Reached by a value that neither case names.
    throw std::out_of_range("no profile for level type " + std::to_string(static_cast<int>(type)));
}

int AddGold(GameEntity wallet, int amount) {
    if (wallet.null())
        return 0;
    // A wallet without gold yet counts as 0, so adding 5 stores and returns 5.
    wallet.ReplaceUserDataGold((wallet.hasUserDataGold() ? wallet.userDataGold().value : 0) + amount);
    return wallet.userDataGold().value;
}

int AddSilver(GameEntity wallet, int amount) {
    if (wallet.null())
        return 0;
    wallet.ReplaceUserDataSilver((wallet.hasUserDataSilver() ? wallet.userDataSilver().value : 0) + amount);
    return wallet.userDataSilver().value;
}
