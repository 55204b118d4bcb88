#pragma once
// The consent flow of the boot: starts the local consent platform, shows the consent window until the player
// accepts the terms and the privacy policy (once per installation), and, where the platform asks for it, its own
// choices. Answers are kept in the preference store ("cons", "consatt", "conscmp").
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
#include "engine/core/object.h"
#include "services/consent/user_consent_settings.h"

namespace engine {
class Device;
class PreferenceStore;
class Resources;
class SceneLoader;
class SceneObject;
}  // namespace engine

namespace Lumbrel {

// What the consent platform answers once it has started.
struct ConsentPlatformReadyStatus {
    bool shouldCollectConsent = false;
    std::vector<std::string> consents;
    bool bannerRequiredAtLocation = false;
    std::string countryCode;
    std::string regionCode;
};

class UserConsentManager final : public IConsentFlow {
public:
    static constexpr const char* kLogPrefix = "[Tolvan User Consent Manager] ";
    static constexpr float MaxTimeWaitingCmp = 20.0f;

    struct Services {
        engine::PreferenceStore& prefs;
        engine::Resources& resources;
        engine::SceneLoader* scenes = nullptr;  // where the windows go; none in tests that answer in code
        engine::Device* device = nullptr;
        bool debugBuild = false;
        // The window is accepted as soon as it shows, as a scripted player would.
        bool acceptWhenShown = false;
    };

    // Throws std::runtime_error when the settings record is missing.
    explicit UserConsentManager(Services services);
    ~UserConsentManager() override;

    void StartFlow(std::function<void()> onFlowFinished) override;
    bool GdprConsent() const override;
    // Between frames: the flow's next steps, with the real time since the last call.
    void Tick(float unscaledDelta);

    bool GdprEverAnswered() const;
    bool CmpEverShown() const;
    bool NeedShowCmpButton() const;
    bool IsGdprShownThisTime() const { return isGdprShownThisTime_; }
    bool IsCmpShownThisTime() const { return isCmpShownThisTime_; }
    bool revenueConsentsGranted() const { return revenueConsents_; }
    bool running() const { return !tasks_.empty(); }
    // Whether a window waits for its accept, and the accept itself (as the window's button does it).
    bool windowShowing() const { return static_cast<bool>(pendingAccept_); }
    void AcceptWindow();
    // The consent window from the settings screen: shown again, completes when accepted.
    void ShowGdprUi(bool fromSettings, const std::string& languageCode, std::function<void()> done);
    void ShowCmpFromSettings(std::function<void()> done);
    void RemoveConsent();

    const UserConsentSettings& settings() const { return settings_; }
    const UserConsentLocalization& localization() const { return localization_; }

private:
    using Task = std::function<bool(float)>;  // true when done
    void Log(const std::string& text) const;
    void SetGdprConsent(bool value);
    void InitStep();
    Task GdprStep();
    Task CmpStep();
    Task ShowWindow(const GdprWindowTexts& texts, std::function<void()> accepted);
    void ShowPlatformFirstLayer(std::function<void(std::vector<std::string>)> dismissed);
    void ApplyConsents(const std::vector<std::string>& consents);
    GdprWindowTexts GdprTexts() const;

    Services services_;
    UserConsentSettings settings_;
    UserConsentLocalization localization_;
    std::vector<Task> tasks_;
    std::vector<std::string> cmpConsents_;
    std::unique_ptr<ConsentPlatformReadyStatus> readyStatus_;
    bool platformInitialized_ = false;
    bool cmpInitializationError_ = false;
    bool isGdprShownThisTime_ = false;
    bool isCmpShownThisTime_ = false;
    bool revenueConsents_ = false;
    bool settingsShowing_ = false;
    engine::Ref<engine::SceneObject> windowObject_;
    std::function<void()> pendingAccept_;
    std::function<void()> onFlowFinished_;
};

}  // namespace Lumbrel
