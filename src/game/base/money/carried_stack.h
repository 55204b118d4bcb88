#pragma once
// How many coins the hero's back shows. Every carried coin is an entity with a scene object and tweens of its own,
// and past the last level, with nothing left to buy and the hero at its cap, a wallet grows for as long as the
// player plays. So the back shows at most a fixed number of coins a currency; the wallet's counters stay the whole
// truth (saved, paid from and scattered from as before), and the coins beyond that number live only there. They
// come onto the back as shown coins leave it: spent into a zone, paid to the trader, or scattered at a death.

#include "ecs/contexts.h"

namespace money {

// The carried coins of one currency the back shows at most. They all sit at the stack's one point, so more would
// look no different, and through the level table a wallet stays well below it: only looped play reaches it.
inline constexpr int kMostCarriedCoinsShown = 100;

// The carried coins of a currency the back shows, counting those asked for and not made yet.
int ShownCarriedCoins(GameContext& game, bool gold);

// Call once coins have left the back, with what it showed before. A back that was full may have had coins only in
// the wallet: as many are asked for as the wallet holds beyond those still shown, up to the most shown. Returns
// how many were asked for.
int BringHiddenCoinsToTheBack(GameContext& game, bool gold, int shownBefore);

}  // namespace money
