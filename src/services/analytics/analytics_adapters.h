#pragma once
// The analytics services of this build, each over the local event log: the event service takes every game
// event, the revenue service advert revenue only (once its start-up check has passed), the social service
// nothing, and the attribution service the revenue reports handed to it.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "services/analytics/analytics_config.h"
#include "services/analytics/analytics_service.h"

class LocalEventLog;

namespace Adapters {

class EventAnalytics final : public IAnalyticsService {
public:
    EventAnalytics(const EventAnalyticsConfig& config, LocalEventLog& log, std::string userProfileId);
    ~EventAnalytics() override;
    EventAnalytics(const EventAnalytics&) = delete;
    EventAnalytics& operator=(const EventAnalytics&) = delete;

    void Initialize(std::function<void()> complete, std::function<void(const std::string&)> failed) override;
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool pause) override;
    void ReportEvent(const IGameEvent& gameEvent, bool forceSend) override;

    bool sessionActive() const { return sessionActive_; }
    int sessionChanges() const { return sessionChanges_; }
    const std::string& userProfileId() const { return userProfileId_; }

private:
    void HandleLog(const std::string& condition);

    LocalEventLog& log_;
    std::string userProfileId_;
    bool _actualPauseStatus = false;
    bool sessionActive_ = false;
    int sessionChanges_ = 0;
    int logListener_ = -1;
};

class RevenueAnalytics final : public IAnalyticsService {
public:
    explicit RevenueAnalytics(LocalEventLog& log) : log_(log) {}
    ~RevenueAnalytics() override;
    RevenueAnalytics(const RevenueAnalytics&) = delete;
    RevenueAnalytics& operator=(const RevenueAnalytics&) = delete;

    // The dependency check runs on a worker; its answer only sets the initialised flag and calls back there.
    void Initialize(std::function<void()> complete, std::function<void(const std::string&)> failed) override;
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void ReportEvent(const IGameEvent& gameEvent, bool forceSend) override;

    bool initialized() const { return _initialized.load(); }
    // Waits for the check to finish, for tests and shut-down.
    void WaitForCheck();
    // The four consent kinds the consent flow grants outside the consent platform's countries: ad storage,
    // analytics storage, ad user data and ad personalisation.
    void GrantConsents();
    bool consentsGranted() const { return consents_.load(); }
    void SetAnalyticsCollectionEnabled(bool enabled) { collection_.store(enabled); }
    bool analyticsCollectionEnabled() const { return collection_.load(); }

private:
    LocalEventLog& log_;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> consents_{false};
    std::atomic<bool> collection_{false};
    std::thread check_;
};

class SocialSdk final : public IAnalyticsService {
public:
    void Initialize(std::function<void()> complete, std::function<void(const std::string&)>) override {
        activated_ = true;
        if (complete)
            complete();
    }
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void ReportEvent(const IGameEvent&, bool) override {}
    bool activated() const { return activated_; }

private:
    bool activated_ = false;
};

class Attribution final : public IAttributionService {};

// The attribution service's one use here: advert revenue, written to the log with its network and values.
void LogAttributionAdRevenue(LocalEventLog& log, const std::string& monetizationNetwork, double revenue,
                             const std::string& currency, const std::string& adUnitId, const std::string& countryCode);

}  // namespace Adapters
