#pragma once
// The rewarded advert as the offers that show it read it and ask for it, and the funnel mark every advert request
// leaves.

#include <functional>
#include <string>

#include "ecs/contexts.h"

namespace engine::ecs {
class Feature;
}

// The rewarded advert is loaded and can be shown now.
inline bool RewardedAdvertReady(AdvContext& adv) {
    const AdvEntity rewarded = adv.advRewardedEntity();
    return !rewarded.null() && rewarded.hasAdvState() && rewarded.advState().value == AdvState::Ready;
}

// The offer's rewarded advert is ready for it: its advert button may be taken. False before the offer is told.
inline bool OfferRewardReady(UiEntity offer) {
    return offer.hasUIRewardReady() && offer.uIRewardReady().value;
}

// The offer shows its rewarded element now. False before the offer is told.
inline bool OfferRewardShown(UiEntity offer) {
    return offer.hasUIShowRewardElement() && offer.uIShowRewardElement().value;
}

// Marks the advert funnel with where an advert was asked for and of which type, for the analytics report of the
// request; nothing is marked before the funnel entity is made.
void ReportAdvertRequest(AnalyticContext& analytic, const std::string& placement, const std::string& type = "rewarded");

// Marks the funnel with `placement` and asks for a rewarded advert: what an offer does when its advert button is
// taken.
void RequestRewardedAdvert(AnalyticContext& analytic, AdvContext& adv, const std::string& placement);

// Adds the rule `name` that tells `tell` whether the rewarded advert is ready each time the advert's state changes:
// an offer that a rewarded advert pays for shows its advert button only while one is.
void AddAdvRewardAvailableHandler(engine::ecs::Feature& list, const char* name, AdvContext& adv,
                                  std::function<void(bool ready)> tell);
