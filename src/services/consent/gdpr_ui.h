#pragma once
// The game's own consent window in the texts of the device's language. Accepting it outside the settings screen
// stores the player's consent; from the settings screen it only closes.

#include <string>

#include "services/consent/consent_task.h"

namespace Lumbrel {

struct UserConsentSettings;
struct UserConsentLocalization;
class UserConsentContext;

// The task is done once the window has been accepted.
ConsentTask ShowGdprUi(bool fromSettings, const std::string& languageCode, const UserConsentSettings& settings,
                       UserConsentLocalization& localization, UserConsentContext& context);

}  // namespace Lumbrel
