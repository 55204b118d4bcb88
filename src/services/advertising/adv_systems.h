#pragma once
// The advertising systems: start the mediation, set each advert format up, and drive it through load, ready,
// show, close and retry; answers come back as Adv components. Banner and interstitial are switched off at start.

#include <array>
#include <functional>
#include <string>

#include "ecs/contexts.h"

class AdMediationConfig;
class IAdMediationPlatform;
namespace engine {
class FrameClock;
}

struct AdvSettings {
    const AdMediationConfig& config;
    IAdMediationPlatform& platform;
    const engine::FrameClock& clock;
    // The player's id for the mediation.
    std::string userId;
    // Starts the attribution service, two seconds of game time after the mediation started.
    std::function<void()> startAttribution;
};

class AdvSystems final : public engine::ecs::Feature {
public:
    static constexpr std::array<float, 5> DelayRetryAttempt = {2, 4, 8, 16, 32};
    static constexpr int DelayFirstLoadAds = 5000;

    AdvSystems(Contexts& contexts, const AdvSettings& settings);
};
