/*
 * Picks the window's texts, records the language they are in, and shows them through the context's
 * window host, whose task it returns unchanged.
 */
#include "services/consent/gdpr_ui.h"

#include "services/consent/consent_log.h"
#include "services/consent/consent_window_host.h"
#include "services/consent/user_consent_context.h"
#include "services/consent/user_consent_localization.h"
#include "services/consent/user_consent_settings.h"

namespace Lumbrel {

ConsentTask ShowGdprUi(bool fromSettings, const std::string& languageCode, const UserConsentSettings& settings,
                       UserConsentLocalization& localization, UserConsentContext& context) {
    ConsentWindowHost& windows = context.windows();
    // A given code becomes the current language; otherwise the device's language chooses the entry.
    GdprWindowTexts texts =
        localization.TextsFor(languageCode.empty() ? windows.DeviceLocale() : languageCode, settings.companyName);
    // Texts without a language code leave the current language as it was.
    if (!texts.languageCode.empty())
        localization.currentLanguage = texts.languageCode;
    // The window keeps a reference to the context, so the context has to outlive the wait.
    ConsentTask wait = windows.Show(texts, [&context, fromSettings] {
        if (!fromSettings) {
            context.SetGdprConsent(true);
            Log("GDPR consent received!");
        }
    });
    Log("GDPR window is shown! Wait for confirmation");
    return wait;
}

}  // namespace Lumbrel
