/*
 * Sets the dialog's active state when it awakes and hooks up whichever buttons were bound. The
 * click handlers hold a Ref to the dialog and test it first, and they read policyPage and onAccept
 * at click time, so both may still be set after Awake.
 */
#include "services/consent/user_consent_dialog.h"

#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace Lumbrel {

void UserConsentDialog::Bind(engine::FieldBinder& b) {
    b.Field("termsButton", termsButton);
    b.Field("privacyButton", privacyButton);
    b.Field("acceptButton", acceptButton);
    b.Field("policyPage", policyPage);
    b.Field("_isActiveOnAwake", _isActiveOnAwake);
}

void UserConsentDialog::Awake() {
    object().SetActive(_isActiveOnAwake);
    engine::Ref<UserConsentDialog> self(this);
    // The fragment is captured as a bare pointer, which lasts because only string literals are
    // passed.
    auto open = [self](const char* fragment) {
        return [self, fragment] {
            if (!self)
                return;
            if (auto* device = self->world().TryService<engine::Device>())
                device->OpenUrl(self->policyPage + fragment);
        };
    };
    if (termsButton)
        termsButton->onClick.push_back(open("#terms"));
    if (privacyButton)
        privacyButton->onClick.push_back(open("#privacy"));
    if (acceptButton)
        acceptButton->onClick.push_back([self] {
            if (self && self->onAccept)
                self->onAccept();
        });
}

}  // namespace Lumbrel
