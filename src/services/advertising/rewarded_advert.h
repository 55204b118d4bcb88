#pragma once
// The rewarded advert as the offers that show it read it.

#include "ecs/contexts.h"

// The rewarded advert is loaded and can be shown now.
inline bool RewardedAdvertReady(AdvContext& adv) {
    const AdvEntity rewarded = adv.advRewardedEntity();
    return !rewarded.null() && rewarded.hasAdvState() && rewarded.advState().value == AdvState::Ready;
}
