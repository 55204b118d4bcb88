#pragma once
// How the analytics grade a shop offer, alike for skins and animals: an offer with an effect or one given as a gift
// is "epic", else its price in adverts grades it; and how the offer is unlocked.

#include <string>

namespace offer_grades {

// "epic", else price 1 "ordinary", 2 "rare", anything else "error".
std::string Rarity(bool hasEffect, bool isGift, int rewardPrice);
// "hard_currency" for an offer with an effect, else "battle_pass_gift" for a gift, else "specific_ads".
std::string UnlockType(bool hasEffect, bool isGift);

}  // namespace offer_grades
