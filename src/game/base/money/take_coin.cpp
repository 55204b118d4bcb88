#include "game/base/money/take_coin.h"

#include "core/common/level_profile.h"
#include "ecs/ecs.h"
#include "game/base/money/money_stacks.h"

namespace money {
namespace {

// Raises the wallet's counter of the coin's currency by one and shows it on the hero's stack of that currency.
void CountCoin(GameContext& game, GameEntity wallet, bool gold) {
    if (wallet.null())
        return;
    const int value = gold ? AddGold(wallet, 1) : AddSilver(wallet, 1);
    for (GameEntity stack : Members(game, gold ? HeroGoldStacks() : HeroSilverStacks()))
        stack.ReplaceCount(value);
}

}  // namespace

void TakeCoin(GameContext& game, GameEntity wallet, GameEntity coin, bool gold) {
    coin.isRelocatingMoney(true);
    coin.isUnStackedMoney(false);
    coin.isStarterMoney(false);
    coin.isTransferredMoney(false);
    coin.isChestMoney(false);
    coin.isMoneyInsideChest(false);
    coin.isLevitateMoney(false);
    coin.isSilverForConvertor(false);
    CountCoin(game, wallet, gold);
}

}  // namespace money
