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

std::vector<GameEntity> Members(GameContext& game, const engine::ecs::Matcher& matcher) {
    std::vector<GameEntity> members;
    game.GetEntities(game.GetGroup(matcher), members);
    return members;
}

GameEntity FirstOf(GameContext& game, const engine::ecs::Matcher& matcher) {
    std::vector<GameEntity> members = Members(game, matcher);
    return members.empty() ? GameEntity{} : members.front();
}

}  // namespace money
