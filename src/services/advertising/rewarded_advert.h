#pragma once
// The rewarded advert as the offers that show it read it.

#include <functional>

#include "ecs/contexts.h"

namespace engine::ecs {
class Systems;
}

// The rewarded advert is loaded and can be shown now.
inline bool RewardedAdvertReady(AdvContext& adv) {
    const AdvEntity rewarded = adv.advRewardedEntity();
    return !rewarded.null() && rewarded.hasAdvState() && rewarded.advState().value == AdvState::Ready;
}

// Adds the rule `name` that tells `tell` whether the rewarded advert is ready each time the advert's state changes:
// an offer that a rewarded advert pays for shows its advert button only while one is.
void AddAdvRewardAvailableHandler(engine::ecs::Systems& list, const char* name, AdvContext& adv,
                                  std::function<void(bool ready)> tell);
