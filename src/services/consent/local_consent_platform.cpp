/*
 * Answers the consent flow from the settings alone. Initialize only stores its reply; the next
 * Tick marks the platform as started and delivers it. ShowFirstLayer opens the shared window, and
 * Tick polls that window's task until it is accepted.
 */
#include "services/consent/local_consent_platform.h"

#include "services/consent/consent_window_host.h"
#include "services/consent/user_consent_settings.h"

namespace Lumbrel {

namespace {
// The platform's own choices as this build shows them.
GdprWindowTexts PlatformTexts() {
    return {"Your privacy choices",
            "This game keeps its data on this device and sends nothing anywhere. Tap OK to keep it that way.",
            "",
            "",
            "OK",
            ""};
}
}  // namespace

LocalConsentPlatform::LocalConsentPlatform(const UserConsentSettings& settings, ConsentWindowHost& windows)
    : settings_(settings), windows_(windows) {}

PlatformReadyStatus LocalConsentPlatform::Status() const {
    PlatformReadyStatus status;
    status.countryCode = settings_.localPlatformCountry;
    // The switch and the country list both have to agree; otherwise `consents` stays empty.
    status.shouldCollectConsent = settings_.localPlatformCollects && settings_.IsCmpCountry(status.countryCode);
    if (status.shouldCollectConsent)
        status.consents = {"local_storage"};
    return status;
}

void LocalConsentPlatform::Initialize(std::function<void(const PlatformReadyStatus&)> ready,
                                      std::function<void(const std::string&)>) {
    // Nothing here can fail to start, so the error answer is never given.
    pendingReady_ = [this, ready = std::move(ready)] {
        // Set before the answer goes out, so IsInitialized() is already true inside `ready`.
        initialized_ = true;
        if (ready)
            ready(Status());
    };
}

void LocalConsentPlatform::ShowFirstLayer(std::function<void(std::vector<std::string>)> dismissed) {
    // Fixed when the screen opens; before the platform has started the list is empty.
    const std::vector<std::string> offered = initialized_ ? Status().consents : std::vector<std::string>{};
    screen_ = windows_.Show(PlatformTexts(), [dismissed = std::move(dismissed), offered] {
        if (dismissed)
            dismissed(offered);
    });
}

void LocalConsentPlatform::Tick(float unscaledDelta) {
    // Moved out before the call, so an Initialize made from inside `ready` is kept for the next
    // Tick.
    if (auto ready = std::move(pendingReady_)) {
        pendingReady_ = nullptr;
        ready();
    }
    if (screen_ && screen_(unscaledDelta))
        screen_ = nullptr;
}

}  // namespace Lumbrel
