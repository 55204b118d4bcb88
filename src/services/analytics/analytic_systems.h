#pragma once
// The analytics: game facts raised as components become events for the analytics services. Translators turn the
// profile's report flags into level records, the advert funnel follows each advert offer, and the reporters hand
// one event each to the event service.

#include <functional>
#include <memory>
#include <string>

#include "ecs/contexts.h"

class AppSignal;
class EventAnalyticsConfig;
class LocalEventLog;

namespace Adapters {
class RevenueAnalytics;
}

struct AnalyticSettings {
    LocalEventLog& log;
    const EventAnalyticsConfig& eventConfig;
    // The application's focus and pause notifications; either may be missing in tests.
    AppSignal* focus = nullptr;
    AppSignal* pause = nullptr;
    std::string userProfileId;
    // Whether the device reports a network; this build reaches none, so the root answers false.
    std::function<bool()> internetReachable;
    // The names of the tutorial steps by number, from the tutorial's own tables.
    std::function<std::string(int)> tutorialStepName;
    std::function<std::string(int)> bonusTutorialStepName;
    // The revenue service, which lives as long as the application so that the consent flow of the boot can grant
    // its consents before the game starts; without one the analytics make their own.
    std::shared_ptr<Adapters::RevenueAnalytics> revenue;
};

class AnalyticSystems final : public engine::ecs::Feature {
public:
    AnalyticSystems(Contexts& contexts, const AnalyticSettings& settings);
};
