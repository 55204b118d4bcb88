#pragma once
// The one way a coin is taken by the hero, whoever brings it: the hero picking it up, or a companion handing over
// what it carried.

#include "ecs/contexts.h"

namespace money {

// Raises the wallet's counter of the coin's currency by one and shows it on the hero's stack of that currency.
// A missing wallet counts nothing.
void CountCoin(GameContext& game, GameEntity wallet, bool gold);

// The coin starts its flight to the hero's stack, belongs to no place any more (ground, starter pile, chest),
// stops hovering, and the wallet counts it. Its source's own count is the caller's to lower.
void TakeCoin(GameContext& game, GameEntity wallet, GameEntity coin, bool gold);

}  // namespace money
