/*
 * Creates the window object from the settings' template and hands its controller the texts, links
 * and logos. Accepting, from the button or from code, goes through Accept(), which runs the
 * closure stored by Show: it sets a shared flag, calls the caller's function and destroys the
 * window. The returned task only reads that flag, so it has to be polled.
 */
#include "services/consent/consent_window_host.h"

#include <memory>

#include "engine/platform/device.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "services/consent/gdpr_window_controller.h"
#include "services/consent/user_consent_settings.h"

namespace Lumbrel {

ConsentWindowHost::ConsentWindowHost(const UserConsentSettings& settings, Services services)
    : settings_(settings), services_(services) {}

ConsentWindowHost::~ConsentWindowHost() = default;

std::string ConsentWindowHost::DeviceLocale() const {
    return services_.device ? services_.device->Locale() : std::string(UserConsentLocalization::kEnglish);
}

ConsentTask ConsentWindowHost::Show(const GdprWindowTexts& texts, std::function<void()> accepted) {
    auto done = std::make_shared<bool>(false);
    pendingAccept_ = [this, done, accepted = std::move(accepted)] {
        *done = true;
        if (accepted)
            accepted();
        if (windowObject_)
            windowObject_->world().Destroy(*windowObject_);
        windowObject_ = {};
    };
    // Without a loader or a template no window appears, yet the accept stays pending, so a call to
    // Accept() still finishes the task.
    if (services_.scenes && !settings_.popupTemplate.empty()) {
        engine::SceneObject& window = services_.scenes->Instantiate(settings_.popupTemplate);
        windowObject_ = engine::Ref<engine::SceneObject>(&window);
        if (auto* controller = window.GetBehaviourInChildren<GDPRWindowController>(true)) {
            engine::Device* device = services_.device;
            GdprWindowSetup setup;
            setup.texts = texts;
            setup.termsLink = settings_.termsLink;
            setup.privacyLink = settings_.privacyLink;
            setup.companyName = settings_.companyName;
            setup.companyLogo = settings_.companyLogo;
            setup.secondLogo = settings_.secondLogo;
            setup.debugBuild = services_.debugBuild;
            controller->Initialize(
                setup, [this] { Accept(); },
                [device](const std::string& link) {
                    if (device)
                        device->OpenUrl(link);
                });
        }
    }
    auto shown = std::make_shared<bool>(false);
    return [this, done, shown](float) {
        // The scripted accept waits for the first poll, so the caller already holds the task when
        // `accepted` runs; that same poll then returns true.
        if (!*shown) {
            *shown = true;
            if (services_.acceptWhenShown)
                Accept();
        }
        return *done;
    };
}

void ConsentWindowHost::Accept() {
    // Emptied before the call, so a second accept does nothing and showing() is already false
    // while the closure runs.
    auto accept = std::move(pendingAccept_);
    pendingAccept_ = nullptr;
    if (accept)
        accept();
}

}  // namespace Lumbrel
