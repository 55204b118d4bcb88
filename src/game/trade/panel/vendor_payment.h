#pragma once
// Paying gold into a vendor panel button and the level table that keeps each buff kind's level and paid-in gold.
// The tap on a button's price and the older coin-a-tick scheme both pay through here.

#include <optional>
#include <utility>

#include "ecs/contexts.h"

namespace vendor_payment {

// The first buff table of the interface; null when there is none.
UiEntity Table(UiContext& ui);
// A kind's (level, paid-in gold) in the table; none when the table does not hold the kind.
std::optional<std::pair<int, int>> Entry(UiEntity table, ButtonType kind);
// Writes a kind's entry, asks its row to redraw and the table to be saved; a kind the table lacks is left out.
void WriteEntry(UiEntity table, ButtonType kind, std::pair<int, int> entry);

// Pays at most `most` gold, and never more than the button still misses, out of the wallet into the button: the
// level table and the button count it, the wallet loses it and as many gold coins leave the hero's stack. A
// button already bought, or an empty wallet, takes nothing. Returns the gold paid.
int PayInto(GameContext& game, UiContext& ui, UiEntity button, int most);

}  // namespace vendor_payment
