/*
 * Opens the platform's screen on request and passes its answer to ApplyCmpConsents. The platform's
 * callback only fills a shared slot; the returned task looks at that slot on each poll and does
 * the rest.
 */
#include "services/consent/settings_cmp_step.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/consent/cmp_step.h"
#include "services/consent/consent_log.h"
#include "services/consent/user_consent_context.h"

namespace Lumbrel {

bool SettingsCmpStep::IsStepReadyToDo(const UserConsentContext& context) const {
    return context.ConsentPlatformReadyStatus && !context.ConsentPlatformReadyStatus->consents.empty();
}

ConsentTask SettingsCmpStep::DoStep(const UserConsentSettings&, UserConsentLocalization&, UserConsentContext& context) {
    if (showing_) {
        Log("Another instance of settings is showing, or preparing to show!");
        return DoneTask();
    }
    showing_ = true;
    Log("Show CMP not from start flow!");
    // Optional, so an answer with no consents in it still counts as an answer.
    auto response = std::make_shared<std::optional<std::vector<std::string>>>();
    context.platform().ShowFirstLayer(
        [response](std::vector<std::string> consents) { *response = std::move(consents); });
    Log("Waiting for CMP consent.");
    return [this, &context, response](float) {
        if (!response->has_value())
            return false;
        Log("Waiting for CMP consent is done.");
        ApplyCmpConsents(context, **response);
        // Cleared only here, so the task must be polled to its end before the screen can be opened
        // again.
        showing_ = false;
        return true;
    };
}

}  // namespace Lumbrel
