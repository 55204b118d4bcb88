#pragma once
// What the game asks of an analytics service: start it, tell it of focus and pause, and hand it events.

#include <functional>
#include <string>

#include "services/analytics/game_event.h"

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize(std::function<void()> complete, std::function<void(const std::string&)> failed) = 0;
    virtual void ApplicationOnFocus(bool focus) = 0;
    virtual void ApplicationOnPause(bool pause) = 0;
    virtual void ReportEvent(const Adapters::IGameEvent& gameEvent, bool forceSend) = 0;
};

// Marks that the attribution service belongs to the event analytics entity.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
};
