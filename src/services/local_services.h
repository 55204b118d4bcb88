#pragma once
// The outside services of this build, all local: the advert mediation and the analytics log. The application
// owns them for its whole run and hands them their answers between frames.

#include <filesystem>

#include "services/advertising/local_ad_mediation.h"
#include "services/analytics/local_event_log.h"

struct LocalServices {
    LocalServices(const std::filesystem::path& dataFolder, LocalAdvertAnswer answer) : ads(answer), log(dataFolder) {}

    // Between frames: the events that are due.
    void Deliver(double unscaledNow) { ads.Deliver(unscaledNow); }

    LocalAdMediation ads;
    LocalEventLog log;
};
