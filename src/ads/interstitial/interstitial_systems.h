#pragma once
// The interstitial schedule: one Game entity keeps the seconds until the next full-screen advert is due, mirrors
// the game's situation, pauses and resumes around rewarded adverts, shops, bonus menus and strikes, arms a short
// warning on the game screen and asks for the advert. Its timer is never lowered by frame time, and the format
// is switched off at start, so in play no warning shows and no interstitial is asked for.

#include <memory>

#include "ecs/contexts.h"

class RewardConfig;

struct InterstitialSettings {
    const RewardConfig& config;
    // Seconds the timer is raised to when a shop or vendor panel closes (the shop's own setting).
    float timeAfterCloseShop = 0;
};

class InterstitialSystems final : public engine::ecs::Feature {
public:
    InterstitialSystems(Contexts& contexts, const InterstitialSettings& settings);

private:
    std::shared_ptr<void> schedule_;
};
