/*
 * Analytics services that write to the local event log, each kind of record under its own channel.
 * EventAnalytics writes events as they arrive and can also record engine exceptions through a log
 * listener. RevenueAnalytics starts on a thread of its own and, once started, accepts only
 * paid-advert events.
 */
#include "services/analytics/analytics_adapters.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "services/analytics/local_event_log.h"

namespace Adapters {

EventAnalytics::EventAnalytics(const EventAnalyticsConfig& config, LocalEventLog& log, std::string userProfileId)
    : log_(log), userProfileId_(std::move(userProfileId)) {
    // The listener captures this, so the destructor has to remove it before the object goes.
    if (config.exceptionsReporting)
        logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Exception)
                HandleLog(std::string(text));
        });
}

EventAnalytics::~EventAnalytics() {
    if (logListener_ >= 0)
        engine::Log::RemoveListener(logListener_);
}

void EventAnalytics::HandleLog(const std::string& condition) {
    log_.Append("errors", "exception", {{"condition", condition}});
}

void EventAnalytics::Initialize(std::function<void()> complete, std::function<void(const std::string&)>) {
    sessionActive_ = true;
    if (complete)
        complete();
}

void EventAnalytics::ApplicationOnPause(bool pause) {
    // A repeated state is ignored, so sessionChanges_ counts real switches only.
    if (pause == _actualPauseStatus)
        return;
    _actualPauseStatus = pause;
    sessionActive_ = !pause;
    ++sessionChanges_;
}

void EventAnalytics::ReportEvent(const IGameEvent& gameEvent, bool) {
    // Every line is written at once, so a forced send has nothing left to flush.
    log_.Append("events", gameEvent);
}

RevenueAnalytics::~RevenueAnalytics() {
    WaitForCheck();
}

void RevenueAnalytics::Initialize(std::function<void()> complete, std::function<void(const std::string&)>) {
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // start is joined first.
    WaitForCheck();
    check_ = std::thread([this, complete] {
        // The local service has every dependency it needs.
        _initialized.store(true);
        // Called on the new thread, not on the caller's.
        if (complete)
            complete();
    });
}

void RevenueAnalytics::WaitForCheck() {
    if (check_.joinable())
        check_.join();
}

void RevenueAnalytics::GrantConsents() {
    consents_.store(true);
}

void RevenueAnalytics::ReportEvent(const IGameEvent& gameEvent, bool) {
    // Events that come before the start has finished are dropped, not queued. typeid matches the
    // exact class, so an event derived from GameEventAdRevenuePaid is dropped too.
    if (!_initialized.load() || typeid(gameEvent) != typeid(GameEventAdRevenuePaid))
        return;
    log_.Append("revenue", "purchase", gameEvent.Parameters());
}

void LogAttributionAdRevenue(LocalEventLog& log, const std::string& monetizationNetwork, double revenue,
                             const std::string& currency, const std::string& adUnitId, const std::string& countryCode) {
    log.Append("attribution", "ad_revenue",
               {{"monetization_network", monetizationNetwork},
                {"mediation_network", std::string("local_mediation")},
                {"revenue", revenue},
                {"currency", currency},
                {"AdUnitID", adUnitId},
                {"countryCode", countryCode}});
}

}  // namespace Adapters
