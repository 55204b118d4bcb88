#pragma once
// The one way a coin is taken by the hero, whoever brings it: the hero picking it up, or a companion handing over
// what it carried.

#include "ecs/contexts.h"

namespace money {

// The coin starts its flight to the hero's stack, belongs to no place any more (ground, starter pile, chest),
// stops hovering, and the wallet counts it (a missing wallet counts nothing). Its source's own count is the
// caller's to lower.
void TakeCoin(GameContext& game, GameEntity wallet, GameEntity coin, bool gold);

}  // namespace money
