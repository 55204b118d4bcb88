#pragma once
// The outside services of this build, all local: the advert mediation and the analytics log. The application
// owns them for its whole run and hands them their answers between frames.

#include <filesystem>
#include <memory>

#include "services/advertising/local_ad_mediation.h"
#include "services/analytics/analytics_adapters.h"
#include "services/analytics/local_event_log.h"

struct LocalServices {
    LocalServices(const std::filesystem::path& dataFolder, LocalAdvertAnswer answer)
        : ads(answer), log(dataFolder), revenue(std::make_shared<Adapters::RevenueAnalytics>(log)) {}

    // Between frames: the events that are due.
    void Deliver(double unscaledNow) { ads.Deliver(unscaledNow); }

    LocalAdMediation ads;
    LocalEventLog log;
    // Made here rather than with the analytics, since the consent flow grants its consents before those start.
    std::shared_ptr<Adapters::RevenueAnalytics> revenue;
};
