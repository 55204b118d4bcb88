#pragma once
// The wallet is the profile whose gold and silver the running level spends and fills: the player's own profile on a
// Main level, the bonus-level profile on a Bonus level. Every money rule chooses it afresh on each access.

#include "ecs/contexts.h"
#include "engine/ecs/members.h"

namespace money {

// Throws std::out_of_range for a level type that is neither Main nor Bonus; a profile without a level type plays
// a Main level.
GameEntity WalletProfile(GameContext& game);

}  // namespace money
