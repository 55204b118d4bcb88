#include "services/consent/user_consent_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "services/consent/gdpr_window_controller.h"

namespace Lumbrel {

namespace {
constexpr const char* kGdprKey = "cons";
constexpr const char* kAttKey = "consatt";
constexpr const char* kCmpKey = "conscmp";
constexpr const char* kSettings = "Configs/Services/UserConsentSettings";
constexpr const char* kLocalization = "Configs/Services/UserConsentLocalization";

// The platform's own choices as this build shows them.
GdprWindowTexts PlatformTexts() {
    return {"Your privacy choices",
            "This game keeps its data on this device and sends nothing anywhere. Tap OK to keep it that way.",
            "",
            "",
            "OK",
            ""};
}
}  // namespace

UserConsentManager::UserConsentManager(Services services) : services_(services) {
    if (!services_.resources.Exists(kSettings))
        throw std::runtime_error(std::string(kLogPrefix) + "Can't find User Consent Settings under Resources folder!");
    services_.resources.LoadRecord(kSettings, settings_);
    if (services_.resources.Exists(kLocalization))
        services_.resources.LoadRecord(kLocalization, localization_);
    bool gdpr = false, cmp = false;
    for (const std::string& step : settings_.steps) {
        gdpr = gdpr || step == "GdprStep";
        cmp = cmp || step == "CmpStep";
    }
    if (!gdpr || !cmp)
        throw std::runtime_error(std::string(kLogPrefix) + "The step list needs a GdprStep and a CmpStep");
    Log(fmt::format("{0}.{1}.{2} version initialized!", 5, 2, 2));
    Log("Consent platform settings id: " + settings_.consentPlatformId);
}

UserConsentManager::~UserConsentManager() = default;

void UserConsentManager::Log(const std::string& text) const {
    engine::Log::Info("{}{}", kLogPrefix, text);
}

bool UserConsentManager::GdprConsent() const {
    return services_.prefs.GetInt(kGdprKey, 0) > 0;
}

void UserConsentManager::SetGdprConsent(bool value) {
    if (value)
        services_.prefs.SetInt(kGdprKey, 1);
    else
        services_.prefs.DeleteKey(kGdprKey);
    services_.prefs.RequestFlush();
}

bool UserConsentManager::GdprEverAnswered() const {
    return services_.prefs.HasKey(kGdprKey);
}

bool UserConsentManager::CmpEverShown() const {
    return services_.prefs.HasKey(kCmpKey);
}

bool UserConsentManager::NeedShowCmpButton() const {
    if (!readyStatus_ || readyStatus_->consents.empty())
        return false;
    return CmpEverShown() || settings_.IsCmpCountry(readyStatus_->countryCode);
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished) {
    onFlowFinished_ = std::move(onFlowFinished);
    tasks_.clear();
    InitStep();
    for (const std::string& step : settings_.steps) {
        if (step == "GdprStep")
            tasks_.push_back(GdprStep());
        else if (step == "CmpStep")
            tasks_.push_back(CmpStep());
        else
            // The app-tracking steps belong to another platform.
            tasks_.push_back([this, step](float) {
                Log(step + " is skipped!");
                return true;
            });
    }
    tasks_.push_back([this](float) {
        Log("Lumbrel flow finished!");
        auto finished = std::move(onFlowFinished_);
        onFlowFinished_ = nullptr;
        if (finished)
            finished();
        return true;
    });
}

void UserConsentManager::Tick(float unscaledDelta) {
    // The steps that are done run on into the next one; a waiting step waits for the next frame.
    while (!tasks_.empty()) {
        Task task = tasks_.front();
        if (!task(unscaledDelta))
            return;
        if (!tasks_.empty())
            tasks_.erase(tasks_.begin());
        unscaledDelta = 0;
    }
}

void UserConsentManager::InitStep() {
    if (settings_.consentPlatformId.empty()) {
        engine::Log::Error("{}The consent platform's settings id is missing; the platform is not started", kLogPrefix);
        return;
    }
    // The platform starts a frame later and answers in the frame after.
    auto frames = std::make_shared<int>(0);
    tasks_.push_back([this, frames](float) {
        if (++*frames < 2)
            return false;
        auto status = std::make_unique<ConsentPlatformReadyStatus>();
        status->countryCode = settings_.localPlatformCountry;
        status->shouldCollectConsent = settings_.localPlatformCollects && settings_.IsCmpCountry(status->countryCode);
        if (status->shouldCollectConsent)
            status->consents = {"local_storage"};
        Log(fmt::format(
            "Consent platform ready: collect {}, banner required {}, consents {}, country '{}', region '{}'",
            status->shouldCollectConsent, status->bannerRequiredAtLocation, status->consents.size(),
            status->countryCode, status->regionCode));
        readyStatus_ = std::move(status);
        platformInitialized_ = true;
        return true;
    });
}

GdprWindowTexts UserConsentManager::GdprTexts() const {
    GdprWindowTexts texts;
    std::string locale = services_.device ? services_.device->Locale() : std::string(UserConsentLocalization::kEnglish);
    const UserConsentLanguage* language = localization_.Pick(locale);
    if (language == nullptr)
        return texts;
    texts.header = language->GDPRHeader;
    texts.description = language->GDPRDescription;
    const std::string placeholder = "<companyname>";
    for (auto at = texts.description.find(placeholder); at != std::string::npos;
         at = texts.description.find(placeholder))
        texts.description.replace(at, placeholder.size(), settings_.companyName);
    texts.terms = language->GDPRTermsButton;
    texts.privacy = language->GDPRPrivacyButton;
    texts.accept = language->GDPRAcceptButton;
    texts.languageCode = language->languageIso;
    return texts;
}

UserConsentManager::Task UserConsentManager::ShowWindow(const GdprWindowTexts& texts, std::function<void()> accepted) {
    auto done = std::make_shared<bool>(false);
    pendingAccept_ = [this, done, accepted] {
        *done = true;
        if (accepted)
            accepted();
        if (windowObject_)
            windowObject_->world().Destroy(*windowObject_);
        windowObject_ = {};
    };
    if (services_.scenes && !settings_.popupTemplate.empty()) {
        engine::SceneObject& window = services_.scenes->Instantiate(settings_.popupTemplate);
        windowObject_ = engine::Ref<engine::SceneObject>(&window);
        if (auto* controller = window.GetBehaviourInChildren<GDPRWindowController>(true)) {
            engine::Device* device = services_.device;
            controller->Initialize(
                texts, [this] { AcceptWindow(); },
                [device](const std::string& link) {
                    if (device)
                        device->OpenUrl(link);
                },
                settings_.termsLink, settings_.privacyLink, services_.debugBuild);
        }
    }
    auto shown = std::make_shared<bool>(false);
    return [this, done, shown](float) {
        if (!*shown) {
            *shown = true;
            if (services_.acceptWhenShown)
                AcceptWindow();
        }
        return *done;
    };
}

void UserConsentManager::AcceptWindow() {
    auto accept = std::move(pendingAccept_);
    pendingAccept_ = nullptr;
    if (accept)
        accept();
}

UserConsentManager::Task UserConsentManager::GdprStep() {
    auto wait = std::make_shared<Task>();
    return [this, wait](float dt) {
        if (*wait)
            return (*wait)(dt);
        Log("Gdpr step started");
        if (GdprEverAnswered()) {
            Log("Found GDPR consent, skip the step.");
            return true;
        }
        Log("The game's own consent window is used");
        isGdprShownThisTime_ = true;
        *wait = ShowWindow(GdprTexts(), [this] {
            SetGdprConsent(true);
            Log("GDPR consent received!");
        });
        Log("GDPR window is shown! Wait for confirmation");
        return (*wait)(0);
    };
}

void UserConsentManager::ApplyConsents(const std::vector<std::string>& consents) {
    Log(fmt::format("CMP consents received {}", consents.size()));
    cmpConsents_.insert(cmpConsents_.end(), consents.begin(), consents.end());
    services_.prefs.SetInt(kCmpKey, 1);
    services_.prefs.RequestFlush();
}

UserConsentManager::Task UserConsentManager::CmpStep() {
    struct State {
        bool started = false;
        float waited = 0;
        float skipDelay = -1;
        Task window;
    };
    auto state = std::make_shared<State>();
    return [this, state](float dt) {
        State& s = *state;
        if (!s.started) {
            s.started = true;
            s.waited = 0;
            Log("CMP step waits for the consent platform");
        }
        if (s.window)
            return s.window(dt);
        if (s.skipDelay >= 0) {
            s.skipDelay -= dt;
            if (s.skipDelay > 0)
                return false;
            Log("The revenue analytics consents are set anyway");
            revenueConsents_ = true;
            return true;
        }
        if (!platformInitialized_ && !cmpInitializationError_) {
            s.waited += dt;
            if (s.waited > MaxTimeWaitingCmp) {
                Log("CMP step skipped because of timeout. Probably poor internet connection.");
                return true;
            }
            return false;
        }
        if (cmpInitializationError_) {
            Log("CMP step is skipped because of the platform's initialisation error");
            return true;
        }
        if (!readyStatus_) {
            Log("CMP ready status not gained!");
            return true;
        }
        Log(fmt::format("Waiting for init is complete. Should collect consent {0} geo is {1}",
                        readyStatus_->shouldCollectConsent, readyStatus_->countryCode));
        if (!CmpEverShown() && !settings_.IsCmpCountry(readyStatus_->countryCode)) {
            Log("Skip CMP step! User region is not in CMP regions: " + readyStatus_->countryCode);
            s.skipDelay = 0.5f;
            return false;
        }
        if (!readyStatus_->shouldCollectConsent) {
            ApplyConsents(readyStatus_->consents);
            return true;
        }
        isCmpShownThisTime_ = true;
        const std::vector<std::string> offered = readyStatus_->consents;
        s.window = ShowWindow(PlatformTexts(), [this, offered] {
            Log("Waiting for CMP consent is done.");
            ApplyConsents(offered);
        });
        Log("Waiting for CMP consent.");
        return s.window(0);
    };
}

void UserConsentManager::ShowGdprUi(bool fromSettings, const std::string& languageCode, std::function<void()> done) {
    if (!languageCode.empty())
        localization_.currentLanguage = languageCode;
    Task wait = ShowWindow(GdprTexts(), [this, fromSettings, done] {
        if (!fromSettings) {
            SetGdprConsent(true);
            Log("GDPR consent received!");
        }
        if (done)
            done();
    });
    Log("GDPR window is shown! Wait for confirmation");
    tasks_.insert(tasks_.begin(), wait);
}

void UserConsentManager::ShowCmpFromSettings(std::function<void()> done) {
    if (settingsShowing_) {
        Log("Another instance of settings is showing, or preparing to show!");
        if (done)
            done();
        return;
    }
    settingsShowing_ = true;
    Log("Show CMP not from start flow!");
    const std::vector<std::string> offered = readyStatus_ ? readyStatus_->consents : std::vector<std::string>{};
    Task wait = ShowWindow(PlatformTexts(), [this, offered, done] {
        Log("Waiting for CMP consent is done.");
        ApplyConsents(offered);
        settingsShowing_ = false;
        if (done)
            done();
    });
    Log("Waiting for CMP consent.");
    tasks_.insert(tasks_.begin(), wait);
}

void UserConsentManager::RemoveConsent() {
    SetGdprConsent(false);
}

}  // namespace Lumbrel
