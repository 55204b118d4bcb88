#pragma once
// The outside services of this build, all local: the advert mediation, the analytics log and the device's word on
// whether a network can be reached. The application owns them for its whole run and hands them their answers
// between frames.

#include <filesystem>
#include <memory>

#include "engine/platform/device.h"
#include "services/advertising/local_ad_mediation.h"
#include "services/analytics/analytics_adapters.h"
#include "services/analytics/local_event_log.h"

struct LocalServices {
    LocalServices(const std::filesystem::path& dataFolder, LocalAdvertAnswer answer,
                  const engine::Device* device = nullptr)
        : ads(answer), log(dataFolder), revenue(std::make_shared<Adapters::RevenueAnalytics>(log)), device_(device) {}

    // Asked of the device each time: the analytics report it with every advert offer. Without a device, none.
    bool NetworkReachable() const { return device_ != nullptr && device_->NetworkReachable(); }

    // Between frames: the events that are due.
    void Deliver(double unscaledNow) { ads.Deliver(unscaledNow); }

    LocalAdMediation ads;
    LocalEventLog log;
    // Made here rather than with the analytics, since the consent flow grants its consents before those start.
    std::shared_ptr<Adapters::RevenueAnalytics> revenue;

private:
    const engine::Device* device_;
};
