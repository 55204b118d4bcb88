/*
 * Drives the consent flow and the screens opened from the settings as resumable tasks, each called
 * with the elapsed time until it returns true. StartFlow puts one chained task into flow_, while
 * the settings calls go through Await into requests_. Tick moves all of it on: platform first,
 * then the flow, then the requests, and last the callbacks of the requests that ended. The steps
 * share what they learn through the context.
 */
#include "services/consent/user_consent_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/resources/resources.h"
#include "services/consent/cmp_step.h"
#include "services/consent/consent_log.h"
#include "services/consent/consent_window_host.h"
#include "services/consent/gdpr_step.h"
#include "services/consent/gdpr_ui.h"
#include "services/consent/init_step.h"
#include "services/consent/local_consent_platform.h"
#include "services/consent/settings_cmp_step.h"
#include "services/consent/user_consent_context.h"

namespace Lumbrel {

namespace {
constexpr const char* kSettings = "Configs/Services/UserConsentSettings";
constexpr const char* kLocalization = "Configs/Services/UserConsentLocalization";

template <class Step>
Step* FirstOfKind(const std::vector<std::shared_ptr<BaseStep>>& steps) {
    for (const auto& step : steps)
        if (auto* kind = dynamic_cast<Step*>(step.get()))
            return kind;
    return nullptr;
}
}  // namespace

UserConsentManager::UserConsentManager(Services services) : services_(std::move(services)) {
    if (!services_.resources.Exists(kSettings))
        throw std::runtime_error(std::string(kLogPrefix) + "Can't find User Consent Settings under Resources folder!");
    services_.resources.LoadRecord(kSettings, _userConsentSettings);
    _userConsentSettings.CreateSteps();
    // This record is optional, unlike the settings: without it Pick returns null and TextsFor
    // gives empty texts.
    if (services_.resources.Exists(kLocalization))
        services_.resources.LoadRecord(kLocalization, _userConsentLocalization);
    // The lookups must follow CreateSteps, since they point at steps that the settings' list owns.
    // Another CreateSteps call would clear that list and leave both pointers dangling.
    _gdprLumbrelStep = FirstOfKind<GdprStep>(_userConsentSettings.steps);
    _cmpLumbrelStep = FirstOfKind<CmpStep>(_userConsentSettings.steps);
    if (_gdprLumbrelStep == nullptr || _cmpLumbrelStep == nullptr)
        throw std::runtime_error(std::string(kLogPrefix) + "The step list needs a GdprStep and a CmpStep");
    // The platform is given the windows, and the context is given both, so they are built in this
    // order. The members are declared in the same order, so they are destroyed in reverse, users
    // before what they use.
    windows_ = std::make_unique<ConsentWindowHost>(
        _userConsentSettings, ConsentWindowHost::Services{services_.scenes, services_.device, services_.debugBuild,
                                                          services_.acceptWhenShown});
    platform_ = std::make_unique<LocalConsentPlatform>(_userConsentSettings, *windows_);
    // A tracking service passed in stays the caller's and is not ticked here; localTracking_
    // exists only when none was passed.
    if (services_.tracking == nullptr)
        localTracking_ = std::make_unique<LocalTrackingPermission>();
    tracking_ = services_.tracking != nullptr ? services_.tracking : localTracking_.get();
    _userConsentContext = std::make_unique<UserConsentContext>(UserConsentContext::Services{
        services_.prefs, *platform_, *windows_, services_.debugBuild, services_.grantRevenueAnalyticsConsents});
    Log(fmt::format("{0}.{1}.{2} version initialized!", 5, 2, 2));
    Log("Consent platform settings id: " + _userConsentSettings.consentPlatformId);
}

UserConsentManager::~UserConsentManager() = default;

bool UserConsentManager::GdprConsent() const {
    return _userConsentContext->GdprConsent();
}

bool UserConsentManager::GdprEverAnswered() const {
    return _userConsentContext->GdprEverAnswered();
}

bool UserConsentManager::CmpEverShown() const {
    return _userConsentContext->CmpEverShown();
}

bool UserConsentManager::IsGdprShownThisTime() const {
    return _userConsentContext->IsGdprShownThisTime();
}

bool UserConsentManager::IsCmpShownThisTime() const {
    return _userConsentContext->IsCmpShownThisTime();
}

bool UserConsentManager::revenueConsentsGranted() const {
    return _userConsentContext->revenueAnalyticsConsentsGranted;
}

bool UserConsentManager::windowShowing() const {
    return windows_->showing();
}

void UserConsentManager::AcceptWindow() {
    windows_->Accept();
}

bool UserConsentManager::NeedShowCmpButton() const {
    const PlatformReadyStatus* status = _userConsentContext->ConsentPlatformReadyStatus.get();
    if (status == nullptr || status->consents.empty())
        return false;
    // Once the platform's screen was shown, the button stays even if the status names a country
    // off the list.
    return CmpEverShown() || _userConsentSettings.IsCmpCountry(status->countryCode);
}

// The state sits behind a shared_ptr, so copies of the returned task go on from the same place.
ConsentTask UserConsentManager::FlowTask() {
    struct State {
        ConsentTask current;
        std::size_t next = 0;
    };
    auto state = std::make_shared<State>();
    // The platform's start does its part now and then waits a frame; the steps follow on the next Tick.
    state->current = _userConsentSettings.InitLumbrelStep().DoStep(_userConsentSettings, _userConsentLocalization,
                                                                   *_userConsentContext);
    return [this, state](float dt) {
        const auto& steps = _userConsentSettings.steps;
        // One call runs as many steps as can finish. With dt 0.02, if the start step ends, the
        // next ready step is begun and called with 0 at once; the loop stops only at a task that
        // must wait or at the end of the list.
        for (;;) {
            if (state->current) {
                if (!state->current(dt))
                    return false;
                state->current = nullptr;
                // A step that follows in the same frame has waited no time yet.
                dt = 0;
            }
            if (state->next == steps.size())
                break;
            BaseStep& step = *steps[state->next++];
            // Readiness is asked when the flow comes to the step, so it sees what the earlier steps learned.
            if (step.IsStepReadyToDo(*_userConsentContext))
                state->current = step.DoStep(_userConsentSettings, _userConsentLocalization, *_userConsentContext);
            else
                Log(fmt::format("{0} is skipped!", step.TypeName()));
        }
        Log("Lumbrel flow finished!");
        // The callback leaves the member before it is called, so it can call StartFlow and store a
        // new one. The explicit null is needed because a moved-from std::function has an
        // unspecified state.
        auto finished = std::move(onFlowFinished_);
        onFlowFinished_ = nullptr;
        if (finished)
            finished();
        return true;
    };
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished) {
    onFlowFinished_ = std::move(onFlowFinished);
    flow_ = FlowTask();
}

void UserConsentManager::Tick(float unscaledDelta) {
    // The platform goes first, so an answer it gives now is seen by the flow and the requests in
    // this same Tick.
    platform_->Tick(unscaledDelta);
    if (localTracking_)
        localTracking_->Tick();
    if (flow_) {
        // Taken out while it runs, so a callback that starts a new flow is not overwritten.
        ConsentTask flow = std::move(flow_);
        flow_ = nullptr;
        // flow_ is tested only after the run, when a new flow may already sit there; the
        // unfinished old one is then dropped.
        if (!flow(unscaledDelta) && !flow_)
            flow_ = std::move(flow);
    }
    // Taken out while they run, so a task or callback that asks for another screen cannot disturb the list.
    std::vector<Request> waiting;
    waiting.swap(requests_);
    // Callbacks wait until the loop is over, when requests_ again holds each unfinished task and
    // running() counts them.
    std::vector<std::function<void()>> finished;
    for (Request& request : waiting) {
        if (request.task(unscaledDelta))
            finished.push_back(std::move(request.done));
        else
            requests_.push_back(std::move(request));
    }
    for (auto& done : finished)
        if (done)
            done();
}

// done may be called before this returns, so callers must not count on a later frame. task is
// called unchecked, so it must not be empty.
void UserConsentManager::Await(ConsentTask task, std::function<void()> done) {
    if (task(0)) {
        if (done)
            done();
        return;
    }
    requests_.push_back({std::move(task), std::move(done)});
}

void UserConsentManager::ShowGdprUi(bool fromSettings, const std::string& languageCode, std::function<void()> done) {
    // The qualifier picks the free function; the bare name would find this member.
    Await(Lumbrel::ShowGdprUi(fromSettings, languageCode, _userConsentSettings, _userConsentLocalization,
                              *_userConsentContext),
          std::move(done));
}

void UserConsentManager::ShowCmpFromSettings(std::function<void()> done) {
    Await(_userConsentSettings.SettingsCmpStep().DoStep(_userConsentSettings, _userConsentLocalization,
                                                        *_userConsentContext),
          std::move(done));
}

bool UserConsentManager::CmpIsReadyButNotShown() const {
    const PlatformReadyStatus* status = _userConsentContext->ConsentPlatformReadyStatus.get();
    // The null test comes first because the later terms read through status. Unlike
    // NeedShowCmpButton, this refuses after an initialization error or an earlier showing.
    return status != nullptr && !_userConsentContext->CmpInitializationError && !status->consents.empty() &&
           !CmpEverShown() && _userConsentSettings.IsCmpCountry(status->countryCode);
}

void UserConsentManager::TryShowCmpIfNeverShown(std::function<void()> done) {
    if (!CmpIsReadyButNotShown()) {
        Log("CMP is not ready, or was shown already; nothing to show");
        if (done)
            done();
        return;
    }
    // DoStep is called without IsStepReadyToDo, which the flow asks first; the test above stands
    // in for it.
    Await(_cmpLumbrelStep->DoStep(_userConsentSettings, _userConsentLocalization, *_userConsentContext),
          std::move(done));
}

bool UserConsentManager::IsIosAttVersion() const {
    return tracking_->IsAvailable();
}

AttStatus UserConsentManager::CheckATTStatus() const {
    return tracking_->Status();
}

void UserConsentManager::ShowAtt(std::function<void(AttStatus)> done) {
    const bool asked = tracking_->IsAvailable();
    if (asked) {
        _userConsentContext->isAttShownThisTime = true;
        Log("Showing the app-tracking question.");
    } else {
        Log("This device asks no app-tracking question.");
    }
    // The answer is stored before done runs, so done already finds it in the context. The handler
    // holds this, so the manager must outlive a request still open.
    tracking_->Request([this, asked, done = std::move(done)](AttStatus status) {
        if (asked) {
            _userConsentContext->SetAttAnswered();
            Log(fmt::format("App-tracking answer: {0}", AttStatusName(status)));
        }
        if (done)
            done(status);
    });
}

void UserConsentManager::RemoveConsent() {
    _userConsentContext->SetGdprConsent(false);
    platform_->ClearUserSession();
}

}  // namespace Lumbrel
