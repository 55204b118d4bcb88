/*
 * Runs the consent platform's part of the flow as a small state machine inside the returned task.
 * Each call first continues a shown screen or a running skip delay, and only then looks at the
 * platform's start and status to choose a path.
 */
#include "services/consent/cmp_step.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "services/consent/consent_log.h"
#include "services/consent/user_consent_context.h"
#include "services/consent/user_consent_settings.h"

namespace Lumbrel {

void ApplyCmpConsents(UserConsentContext& context, const std::vector<std::string>& consents) {
    Log(fmt::format("CMP consents received {}", consents.size()));
    context.CmpConsents.insert(context.CmpConsents.end(), consents.begin(), consents.end());
    context.SetCmpAnswered();
}

// The task keeps references to settings and context, so both must outlive it.
ConsentTask CmpStep::DoStep(const UserConsentSettings& settings, UserConsentLocalization&,
                            UserConsentContext& context) {
    struct State {
        float waited = 0;
        float skipDelay = -1;
        bool screenShown = false;
        // The optional tells no answer yet from an answer with no consents, and an empty list
        // still ends the wait. Shared ownership lets the dismiss callback write even after the
        // task is gone.
        std::shared_ptr<std::optional<std::vector<std::string>>> response =
            std::make_shared<std::optional<std::vector<std::string>>>();
    };
    Log("CMP step waits for the consent platform");
    auto state = std::make_shared<State>();
    return [&settings, &context, state](float dt) {
        State& s = *state;
        if (s.screenShown) {
            if (!s.response->has_value())
                return false;
            Log("Waiting for CMP consent is done.");
            ApplyCmpConsents(context, **s.response);
            return true;
        }
        // A negative value means no delay is running. Once set to 0.5, calls of 0.2 s leave 0.3,
        // then 0.1, and the third grants the consents.
        if (s.skipDelay >= 0) {
            s.skipDelay -= dt;
            if (s.skipDelay > 0)
                return false;
            Log("The revenue analytics consents are set anyway");
            context.GrantRevenueAnalyticsConsents();
            return true;
        }
        if (!context.platform().IsInitialized() && !context.CmpInitializationError) {
            s.waited += dt;
            if (s.waited > MaxTimeWaitingCmp) {
                Log("CMP step skipped because of timeout. Probably poor internet connection.");
                return true;
            }
            return false;
        }
        // Tested after the wait, so an error ends the step at once instead of using up the
        // timeout.
        if (context.CmpInitializationError) {
            Log("CMP step is skipped because of the platform's initialisation error");
            return true;
        }
        const PlatformReadyStatus* status = context.ConsentPlatformReadyStatus.get();
        if (status == nullptr) {
            Log("CMP ready status not gained!");
            return true;
        }
        Log(fmt::format("Waiting for init is complete. Should collect consent {0} geo is {1}",
                        status->shouldCollectConsent, status->countryCode));
        // A player who has seen the screen before goes on to the status check even outside the
        // listed countries.
        if (!context.CmpEverShown() && !settings.IsCmpCountry(status->countryCode)) {
            Log("Skip CMP step! User region is not in CMP regions: " + status->countryCode);
            s.skipDelay = 0.5f;
            return false;
        }
        if (!status->shouldCollectConsent) {
            ApplyCmpConsents(context, status->consents);
            return true;
        }
        context.isCmpShownThisTime = true;
        // Set before the call, so later frames wait for the answer and do not show the screen
        // again.
        s.screenShown = true;
        auto response = s.response;
        context.platform().ShowFirstLayer(
            [response](std::vector<std::string> consents) { *response = std::move(consents); });
        Log("Waiting for CMP consent.");
        return false;
    };
}

}  // namespace Lumbrel
