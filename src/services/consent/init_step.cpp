/*
 * Hands the consent platform its id and debug mode, then returns a task that starts it on its
 * first poll and finishes at once. The answer lands in the context later:
 * ConsentPlatformReadyStatus on success, CmpInitializationError on failure.
 */
#include "services/consent/init_step.h"

#include <fmt/format.h>

#include <memory>

#include "services/consent/consent_log.h"
#include "services/consent/user_consent_context.h"
#include "services/consent/user_consent_settings.h"

namespace Lumbrel {

ConsentTask InitStep::DoStep(const UserConsentSettings& settings, UserConsentLocalization&,
                             UserConsentContext& context) {
    if (settings.consentPlatformId.empty()) {
        LogError("The consent platform's settings id is missing; the platform is not started");
        return DoneTask();
    }
    ConsentPlatformOptions options;
    options.settingsId = settings.consentPlatformId;
    options.debugMode = context.debugBuild();
    context.platform().Configure(options);
    // The platform starts a frame later, as it needs its scene object to have woken.
    return [&context](float) {
        // Both callbacks may run after this task is done, so they hold the context and not the
        // step; the context must outlive the platform's answer.
        context.platform().Initialize(
            [&context](const PlatformReadyStatus& status) {
                Log(fmt::format(
                    "Consent platform ready: collect {}, banner required {}, consents {}, country '{}', region '{}'",
                    status.shouldCollectConsent, status.bannerRequiredAtLocation, status.consents.size(),
                    status.countryCode, status.regionCode));
                // `status` is only borrowed for the call, so a copy is kept.
                context.ConsentPlatformReadyStatus = std::make_unique<PlatformReadyStatus>(status);
            },
            [&context](const std::string& error) {
                LogWarning("Consent platform failed to start: " + error);
                context.CmpInitializationError = true;
            });
        return true;
    };
}

}  // namespace Lumbrel
