/*
 * Turns an offer's flags and advert price into the fixed strings analytics receives; the effect is
 * tested before the gift, so an offer with both unlocks as "hard_currency".
 */
#include "core/configs/offer_grades.h"

namespace offer_grades {

std::string Rarity(bool hasEffect, bool isGift, int rewardPrice) {
    if (hasEffect || isGift)
        return "epic";
    switch (rewardPrice) {
        case 1:
            return "ordinary";
        case 2:
            return "rare";
        default:
            return "error";
    }
}

std::string UnlockType(bool hasEffect, bool isGift) {
    if (hasEffect)
        return "hard_currency";
    return isGift ? "battle_pass_gift" : "specific_ads";
}

}  // namespace offer_grades
