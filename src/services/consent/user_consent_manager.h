#pragma once
// The consent flow of the boot: starts the local consent platform, shows the consent window until the player
// accepts the terms and the privacy policy (once per installation), and, where the platform asks for it, its own
// choices. The settings list the steps; the context keeps what the run learns and the stored answers.
//
// Promises:
// - Every step resumes between frames (Tick); nothing waits inside a call.
// - The flow finishes exactly once per StartFlow and then calls its callback.
// - A platform that does not answer within 20 s of real time is skipped, and the flow goes on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_run.h"
#include "services/consent/consent_log.h"
#include "services/consent/consent_task.h"
#include "services/consent/tracking_permission.h"
#include "services/consent/user_consent_localization.h"
#include "services/consent/user_consent_settings.h"

namespace engine {
class Device;
class PreferenceStore;
class Resources;
class SceneLoader;
}  // namespace engine

namespace Lumbrel {

class CmpStep;
class ConsentWindowHost;
class GdprStep;
class LocalConsentPlatform;
class UserConsentContext;

class UserConsentManager final : public IConsentFlow {
public:
    static constexpr const char* kLogPrefix = kConsentLogPrefix;

    struct Services {
        engine::PreferenceStore& prefs;
        engine::Resources& resources;
        engine::SceneLoader* scenes = nullptr;  // where the windows go; none in tests that answer in code
        engine::Device* device = nullptr;
        bool debugBuild = false;
        // The window is accepted as soon as it shows, as a scripted player would.
        bool acceptWhenShown = false;
        // The revenue analytics' consent grant, for the flow outside the consent platform's countries.
        std::function<void()> grantRevenueAnalyticsConsents;
        // The app-tracking question; none: this device's own, which never asks.
        ITrackingPermission* tracking = nullptr;
    };

    // Throws std::runtime_error when the settings record is missing, names an unknown step, or its step list lacks
    // a GdprStep or a CmpStep.
    explicit UserConsentManager(Services services);
    ~UserConsentManager() override;

    void StartFlow(std::function<void()> onFlowFinished) override;
    bool GdprConsent() const override;
    // Between frames: the platform's answers, then the flow's and the settings screen's waiting steps, with the
    // real time since the last call.
    void Tick(float unscaledDelta);

    bool GdprEverAnswered() const;
    bool CmpEverShown() const;
    bool NeedShowCmpButton() const;
    bool IsGdprShownThisTime() const;
    bool IsCmpShownThisTime() const;
    bool revenueConsentsGranted() const;
    bool running() const { return static_cast<bool>(flow_) || !requests_.empty(); }
    // Whether a window waits for its accept, and the accept itself (as the window's button does it).
    bool windowShowing() const;
    void AcceptWindow();
    // The consent window from the settings screen: shown again, `done` once accepted.
    void ShowGdprUi(bool fromSettings, const std::string& languageCode, std::function<void()> done);
    // The platform's screen from the settings screen; `done` once answered, or at once when one is pending.
    void ShowCmpFromSettings(std::function<void()> done);
    void RemoveConsent();
    // Not called by the game: whether the platform is ready without error, holds a service consent, has never
    // returned consents and the player's country is one of its own.
    bool CmpIsReadyButNotShown() const;
    // Not called by the game: the flow's platform step once more, only when CmpIsReadyButNotShown; `done` when it
    // ends, or at once when it does not run.
    void TryShowCmpIfNeverShown(std::function<void()> done);
    // Not called by the game: the app-tracking question of another platform's phones. Whether this device asks it
    // (never here), its status (not determined here), and the question itself: where it is asked the answer is
    // stored ("consatt"); here nothing is asked or stored and `done` hears "not determined" in the next Tick.
    bool IsIosAttVersion() const;
    AttStatus CheckATTStatus() const;
    void ShowAtt(std::function<void(AttStatus)> done);

    const UserConsentSettings& settings() const { return _userConsentSettings; }
    const UserConsentLocalization& localization() const { return _userConsentLocalization; }
    const UserConsentContext& context() const { return *_userConsentContext; }

private:
    struct Request {
        ConsentTask task;
        std::function<void()> done;
    };
    ConsentTask FlowTask();
    // Runs a settings-screen task's first part now; it waits in Tick if it is not done yet.
    void Await(ConsentTask task, std::function<void()> done);

    Services services_;
    UserConsentSettings _userConsentSettings;
    UserConsentLocalization _userConsentLocalization;
    std::unique_ptr<ConsentWindowHost> windows_;
    std::unique_ptr<LocalConsentPlatform> platform_;
    std::unique_ptr<LocalTrackingPermission> localTracking_;
    ITrackingPermission* tracking_ = nullptr;
    std::unique_ptr<UserConsentContext> _userConsentContext;
    GdprStep* _gdprLumbrelStep = nullptr;
    CmpStep* _cmpLumbrelStep = nullptr;
    ConsentTask flow_;
    std::vector<Request> requests_;
    std::function<void()> onFlowFinished_;
};

}  // namespace Lumbrel
