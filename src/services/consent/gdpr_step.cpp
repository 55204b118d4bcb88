#include "services/consent/gdpr_step.h"

#include "services/consent/consent_log.h"
#include "services/consent/gdpr_ui.h"
#include "services/consent/user_consent_context.h"

namespace Lumbrel {

ConsentTask GdprStep::DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                             UserConsentContext& context) {
    Log("Gdpr step started");
    if (context.GdprEverAnswered()) {
        Log("Found GDPR consent, skip the step.");
        return DoneTask();
    }
    Log("The game's own consent window is used");
    context.isGdprShownThisTime = true;
    // There is no way out of the window but to accept, so the flow waits here until the player does.
    return ShowGdprUi(false, "", settings, localization, context);
}

}  // namespace Lumbrel
