#include "services/consent/gdpr_ui.h"

#include "services/consent/consent_log.h"
#include "services/consent/consent_window_host.h"
#include "services/consent/user_consent_context.h"
#include "services/consent/user_consent_localization.h"
#include "services/consent/user_consent_settings.h"

namespace Lumbrel {

ConsentTask ShowGdprUi(bool fromSettings, const std::string& languageCode, const UserConsentSettings& settings,
                       UserConsentLocalization& localization, UserConsentContext& context) {
    if (!languageCode.empty())
        localization.currentLanguage = languageCode;
    ConsentWindowHost& windows = context.windows();
    ConsentTask wait =
        windows.Show(localization.TextsFor(windows.DeviceLocale(), settings.companyName), [&context, fromSettings] {
            if (!fromSettings) {
                context.SetGdprConsent(true);
                Log("GDPR consent received!");
            }
        });
    Log("GDPR window is shown! Wait for confirmation");
    return wait;
}

}  // namespace Lumbrel
