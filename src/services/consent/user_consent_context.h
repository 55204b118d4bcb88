#pragma once
// What the consent flow knows during a run: the platform's answers, which screens were shown, and the three stored
// answers ("cons", "consatt", "conscmp" in the preference store). It also hands the steps the services they use.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/consent/consent_platform.h"

namespace engine {
class PreferenceStore;
}

namespace Lumbrel {

class ConsentWindowHost;

class UserConsentContext {
public:
    struct Services {
        engine::PreferenceStore& prefs;
        IConsentPlatform& platform;
        ConsentWindowHost& windows;
        bool debugBuild = false;
        // Grants the revenue analytics' consents and switches its collection on; none in tests without it.
        std::function<void()> grantRevenueAnalyticsConsents;
    };

    explicit UserConsentContext(Services services) : services_(std::move(services)) {}

    std::vector<std::string> CmpConsents;
    // Null until the platform's ready answer.
    std::unique_ptr<PlatformReadyStatus> ConsentPlatformReadyStatus;
    bool CmpInitializationError = false;
    bool isAttShownThisTime = false;
    bool isGdprShownThisTime = false;
    bool isCmpShownThisTime = false;
    // Outside the platform's countries the flow grants the revenue analytics' consents instead of asking.
    bool revenueAnalyticsConsentsGranted = false;
    void GrantRevenueAnalyticsConsents();

    bool IsAttShownThisTime() const { return isAttShownThisTime; }
    bool IsGdprShownThisTime() const { return isGdprShownThisTime; }
    bool IsCmpShownThisTime() const { return isCmpShownThisTime; }

    bool GdprConsent() const;
    // True stores "cons" = 1, false deletes it; both save.
    void SetGdprConsent(bool value);
    bool GdprEverAnswered() const;
    bool AttEverAnswered() const;
    bool CmpEverShown() const;
    void SetAttAnswered();
    void SetCmpAnswered();
    void ResetCmpAnswered();

    IConsentPlatform& platform() const { return services_.platform; }
    ConsentWindowHost& windows() const { return services_.windows; }
    bool debugBuild() const { return services_.debugBuild; }

private:
    Services services_;
};

}  // namespace Lumbrel
