/*
 * Tops up the coins on the hero's back from the wallet's counters, one currency at a time, by
 * turning a shortfall into coin requests.
 */
#include "game/base/money/carried_stack.h"

#include <algorithm>

#include "core/common/level_profile.h"
#include "engine/ecs/members.h"

namespace money {
namespace {

const engine::ecs::SlotMatcher& Currency(bool gold) {
    return gold ? GameMatcher::Gold : GameMatcher::Silver;
}

}  // namespace

int ShownCarriedCoins(GameContext& game, bool gold) {
    int shown = 0;
    for (GameEntity coin :
         Members(game, GameMatcher::AllOf({GameMatcher::Money, Currency(gold), GameMatcher::StackedMoney})))
        if (!coin.isStarterMoney())
            ++shown;
    // Requests count as shown, so a second top-up made before they become coins does not ask for
    // the same ones again.
    const auto asked =
        Members(game, GameMatcher::AllOf({GameMatcher::RequestMoney, Currency(gold), GameMatcher::StackedMoney}));
    return shown + static_cast<int>(asked.size());
}

int BringHiddenCoinsToTheBack(GameContext& game, bool gold, int shownBefore) {
    if (shownBefore < kMostCarriedCoinsShown)
        return 0;  // the back showed every coin the wallet held
    GameEntity wallet = LevelProfile(game);
    const bool counted = gold ? wallet.hasUserDataGold() : wallet.hasUserDataSilver();
    if (!counted)
        return 0;
    const int held = gold ? wallet.userDataGold().value : wallet.userDataSilver().value;
    // If 30 of 100 shown coins were spent and the wallet now holds 220, this is min(220, 100) - 70
    // = 30. It can be negative, in which case nothing is asked for and 0 is returned.
    const int missing = std::min(held, kMostCarriedCoinsShown) - ShownCarriedCoins(game, gold);
    for (int i = 0; i < missing; ++i) {
        GameEntity request = game.CreateEntity();
        request.isRequestMoney(true);
        request.isGold(gold);
        request.isSilver(!gold);
        request.isStackedMoney(true);
    }
    return std::max(missing, 0);
}

}  // namespace money
