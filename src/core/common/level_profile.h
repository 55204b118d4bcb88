#pragma once
// The profile of the level being played: the one whose gold and silver the money rules spend and fill, and whose
// battlefield lists the savers write and bring back. Every rule asks for it afresh on each access.

#include "ecs/contexts.h"

// The bonus-level profile while the main profile's level type is Bonus; the main profile on a Main level and while
// no level type is set yet. A null handle when that profile does not exist (no profile is made yet). Throws
// std::out_of_range for a level type that is neither Main nor Bonus: a stored record never brings one, as its load
// refuses a number that names no member, so only a rule that wrote one by hand can meet it.
GameEntity LevelProfile(GameContext& game);

// Adds `amount` to the wallet's gold or silver and gives the new count; a wallet without that count yet starts it
// from 0, and a null wallet takes nothing and gives 0.
int AddGold(GameEntity wallet, int amount);
int AddSilver(GameEntity wallet, int amount);
