#pragma once
// Puts up the consent window (the game's own, or the local platform's screen, which reuses it) and waits for its
// accept. One window at a time: a new one takes over the accept of the last.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "services/consent/consent_task.h"
#include "services/consent/user_consent_localization.h"

namespace engine {
class Device;
class SceneLoader;
class SceneObject;
}  // namespace engine

namespace Lumbrel {

struct UserConsentSettings;

class ConsentWindowHost {
public:
    struct Services {
        engine::SceneLoader* scenes = nullptr;  // where the windows go; none in tests that answer in code
        engine::Device* device = nullptr;
        bool debugBuild = false;
        // The window is accepted as soon as it shows, as a scripted player would.
        bool acceptWhenShown = false;
    };

    ConsentWindowHost(const UserConsentSettings& settings, Services services);
    ~ConsentWindowHost();

    // Shows the window; the task is done once it has been accepted, after `accepted` ran.
    ConsentTask Show(const GdprWindowTexts& texts, std::function<void()> accepted);
    bool showing() const { return static_cast<bool>(pendingAccept_); }
    // What the window's accept button does.
    void Accept();
    // The device's locale, English without a device.
    std::string DeviceLocale() const;

private:
    const UserConsentSettings& settings_;
    Services services_;
    engine::Ref<engine::SceneObject> windowObject_;
    std::function<void()> pendingAccept_;
};

}  // namespace Lumbrel
