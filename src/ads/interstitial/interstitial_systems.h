#pragma once
// The interstitial schedule: one Game entity keeps the seconds until the next full-screen advert is due, mirrors
// the game's situation, pauses and resumes around rewarded adverts, shops, bonus menus and strikes, arms a short
// warning on the game screen and asks for the advert. Its timer is never lowered by frame time, and the format
// is switched off at start, so in play no warning shows and no interstitial is asked for.

#include <functional>
#include <memory>

#include "ecs/contexts.h"

class RewardConfig;

struct InterstitialSettings {
    const RewardConfig& config;
    // Seconds the timer is raised to when a shop or vendor panel closes (the shop's own setting).
    float timeAfterCloseShop = 0;
    // Ties the testers' interstitial panel, when the scenes hold one, to the schedule's entity, shown or hidden by
    // the config's switch. The panel is the interface's, so the root that knows both supplies this; none in a
    // list built on its own.
    std::function<void(GameEntity interstitial, bool shown)> bindDebugPanel;
};

class InterstitialSystems final : public engine::ecs::Feature {
public:
    InterstitialSystems(Contexts& contexts, const InterstitialSettings& settings);

    // Binds the testers' interstitial panel, then initialises the rules. The panel comes with the interface,
    // which wakes after the game's lists are built, so it is bound here rather than while the list is made.
    void Initialize() override;

private:
    std::shared_ptr<void> schedule_;
    Contexts& contexts_;
    std::function<void(GameEntity, bool)> bindDebugPanel_;
    bool showDebugPanel_;
};
