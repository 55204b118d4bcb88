/*
 * Runs adverts through the mediation platform, with one state field a format deciding which
 * requests reach it. Initialize copies the ids and resets the states, the create methods subscribe
 * listeners, and load and show requests follow. The platform's later events move the state first
 * and then call the asker, so a callback may request the next load straight away. Rewarded adverts
 * also carry a reward flag from the reward event to the hidden event.
 */
#include "services/advertising/ad_mediation_service.h"

#include <functional>

namespace Adapters::AdMediation {

namespace {
// Wraps a given callback so a missing one is simply not called.
void Call(const IAdvService::Callback& callback) {
    if (callback)
        callback();
}

using AdEvent = std::function<void(const AdInfo&)>;

// An answer of the mediation that only passes on to its asker.
AdEvent PassOn(IAdvService::Callback then) {
    return [then = std::move(then)](const AdInfo&) { Call(then); };
}

// An answer that first moves the format's state, so the asker already sees the new one.
AdEvent MoveTo(AdState& state, AdState to, IAdvService::Callback then) {
    // The lambda keeps a reference to a state field of the service, so it must not run after the
    // service is gone; the destructor's UnsubscribeAll drops these listeners.
    return [&state, to, then = std::move(then)](const AdInfo&) {
        state = to;
        Call(then);
    };
}
}  // namespace

// Must come before the other operations, which use the ids copied here. It puts all three states
// back to Empty, Disabled ones included, and hands over the user id and key before the SDK starts.
void AdMediationService::Initialize(Callback complete, Callback failed) {
    sdkKey = config_.SdkKey();
    bannerAdUnitId = config_.BannerId();
    interstitialAdUnitId = config_.InterstitialId();
    rewardedAdUnitId = config_.RewardedId();
    bannerState = interstitialState = rewardedState = AdState::Empty;
    platform_.SetUserId(userId_);
    platform_.SetSdkKey(sdkKey);
    InitSdkAction(std::move(complete), std::move(failed));
}

void AdMediationService::InitSdkAction(Callback complete, Callback failed) {
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Banner, AdFormat::Interstitial})
        platform_.SubscribeRevenuePaid(format,
                                       [this](const std::string&, const AdInfo& info) { OnAdRevenuePaidEvent(info); });
    // The debugger opens on a failed start too. Exactly one of the two callbacks is then chosen,
    // and an empty one is skipped.
    platform_.InitializeSdk([this, complete = std::move(complete), failed = std::move(failed)](bool success) {
        if (config_.mediationDebugger)
            platform_.ShowMediationDebugger();
        Call(success ? complete : failed);
    });
}

// The handler is read when the event arrives, so one assigned or wrapped after Initialize still
// receives it. The currency is fixed; the country is asked anew for each report.
void AdMediationService::OnAdRevenuePaidEvent(const AdInfo& adInfo) {
    if (adRevenuePaid_)
        adRevenuePaid_(adInfo.adUnitIdentifier, "USD", adInfo.networkName, adInfo.revenue, platform_.CountryCode());
}

void AdMediationService::CreateBannerAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                        Callback onAdClickedEvent, Callback onAdExpandedEvent,
                                        Callback onAdCollapsedEvent) {
    // A disabled banner keeps its old subscription. In any other state, a second call replaces all
    // the banner callbacks.
    if (bannerState == AdState::Disabled)
        return;
    AdFormatEvents events;
    events.loaded = MoveTo(bannerState, AdState::Ready, std::move(onAdLoadedEvent));
    events.loadFailed = MoveTo(bannerState, AdState::FailedLoad, std::move(onAdLoadFailedEvent));
    events.clicked = PassOn(std::move(onAdClickedEvent));
    events.expanded = PassOn(std::move(onAdExpandedEvent));
    events.collapsed = PassOn(std::move(onAdCollapsedEvent));
    platform_.Subscribe(AdFormat::Banner, std::move(events));
}

void AdMediationService::LoadBanner() {
    if (bannerState == AdState::Disabled)
        return;
    // Loading is set before the platform is called; Ready or FailedLoad comes later through the
    // subscribed events.
    bannerState = AdState::Loading;
    platform_.CreateBanner(bannerAdUnitId);
    platform_.StartBannerAutoRefresh(bannerAdUnitId);
    platform_.SetBannerExtraParameter(bannerAdUnitId, "ad_refresh_seconds", "10");
    platform_.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    platform_.SetBannerBackgroundColor(bannerAdUnitId, 0xFFFFFFFFu);
}

void AdMediationService::DestroyBannerAd() {
    bannerState = AdState::Disabled;
    platform_.DestroyBanner(bannerAdUnitId);
}

// Acts only on a real change. From Ready, show gives Displayed, a second show does nothing, hide
// gives Hidden, and show works again without a new load.
void AdMediationService::BannerShow(bool isShow) {
    if (isShow && (bannerState == AdState::Ready || bannerState == AdState::Hidden)) {
        bannerState = AdState::Displayed;
        platform_.ShowBanner(bannerAdUnitId);
    } else if (!isShow && bannerState == AdState::Displayed) {
        bannerState = AdState::Hidden;
        platform_.HideBanner(bannerAdUnitId);
    }
}

// Only the height is written; the width keeps whatever the caller had in it.
void AdMediationService::GetBannerSize(float&, float& h) {
    h = platform_.AdaptiveBannerHeight(-1);
}

void AdMediationService::CreateInterstitialAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                              Callback onAdDisplayedEvent, Callback onAdHiddenEvent,
                                              Callback onAdDisplayFailedEvent, Callback onAdClickedEvent) {
    if (interstitialState == AdState::Disabled)
        return;
    AdFormatEvents events;
    events.loaded = MoveTo(interstitialState, AdState::Ready, std::move(onAdLoadedEvent));
    events.loadFailed = MoveTo(interstitialState, AdState::FailedLoad, std::move(onAdLoadFailedEvent));
    events.displayed = MoveTo(interstitialState, AdState::Displayed, std::move(onAdDisplayedEvent));
    events.hidden = MoveTo(interstitialState, AdState::Hidden, std::move(onAdHiddenEvent));
    events.displayFailed = MoveTo(interstitialState, AdState::FailedDisplay, std::move(onAdDisplayFailedEvent));
    events.clicked = PassOn(std::move(onAdClickedEvent));
    platform_.Subscribe(AdFormat::Interstitial, std::move(events));
}

void AdMediationService::LoadInterstitial() {
    // Loading starts from Empty, Hidden, FailedLoad or FailedDisplay. The other states already
    // have an advert on the way, ready or on screen, or are switched off.
    switch (interstitialState) {
        case AdState::Loading:
        case AdState::Ready:
        case AdState::Displayed:
        case AdState::Disabled:
            return;
        default:
            break;
    }
    interstitialState = AdState::Loading;
    platform_.Load(AdFormat::Interstitial, interstitialAdUnitId);
}

// Readiness is asked of the platform, not read from the state. The state stays as it is here and
// becomes Displayed when the platform's event says so.
void AdMediationService::ShowInterstitial() {
    if (interstitialState != AdState::Disabled && platform_.IsReady(AdFormat::Interstitial, interstitialAdUnitId))
        platform_.Show(AdFormat::Interstitial, interstitialAdUnitId);
}

void AdMediationService::CreateRewardedAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                          Callback onAdDisplayedEvent, HiddenCallback onAdHiddenEvent,
                                          Callback onAdDisplayFailedEvent, Callback onAdReceivedRewardEvent,
                                          Callback onAdClickedEvent) {
    // Set-up is taken only before the first load request. Once LoadRewardedAd has left Empty, the
    // callbacks stay as they are until Initialize resets the state.
    if (rewardedState != AdState::Empty)
        return;
    // These answers also forget a reward heard before.
    auto forgetting = [this](AdEvent next) {
        return [this, next = std::move(next)](const AdInfo& info) {
            _isRewardReceived = false;
            next(info);
        };
    };
    AdFormatEvents events;
    events.loaded = forgetting(MoveTo(rewardedState, AdState::Ready, std::move(onAdLoadedEvent)));
    events.loadFailed = forgetting(MoveTo(rewardedState, AdState::FailedLoad, std::move(onAdLoadFailedEvent)));
    events.displayed = forgetting(MoveTo(rewardedState, AdState::Displayed, std::move(onAdDisplayedEvent)));
    // The callback is copied here, not moved, because it is stored again below for a show that
    // finds no advert.
    events.displayFailed = forgetting(MoveTo(rewardedState, AdState::FailedDisplay, onAdDisplayFailedEvent));
    // The asker gets the flag before it is cleared. A reward event followed by hidden gives true;
    // hidden alone gives false, and the next advert starts from false.
    events.hidden = [this, onAdHiddenEvent](const AdInfo&) {
        rewardedState = AdState::Hidden;
        if (onAdHiddenEvent)
            onAdHiddenEvent(_isRewardReceived);
        _isRewardReceived = false;
    };
    events.receivedReward = [this, onAdReceivedRewardEvent](const AdInfo&) {
        _isRewardReceived = true;
        Call(onAdReceivedRewardEvent);
    };
    events.clicked = PassOn(std::move(onAdClickedEvent));
    rewardedDisplayFailed_ = onAdDisplayFailedEvent;
    platform_.Subscribe(AdFormat::Rewarded, std::move(events));
}

// Disabled is not tested, as no method of this class puts the rewarded format in that state.
void AdMediationService::LoadRewardedAd() {
    if (rewardedState == AdState::Loading || rewardedState == AdState::Ready || rewardedState == AdState::Displayed)
        return;
    rewardedState = AdState::Loading;
    platform_.Load(AdFormat::Rewarded, rewardedAdUnitId);
}

void AdMediationService::ShowRewardedAd() {
    if (platform_.IsReady(AdFormat::Rewarded, rewardedAdUnitId)) {
        platform_.Show(AdFormat::Rewarded, rewardedAdUnitId);
        return;
    }
    // Nothing to show: answer as a failed display, so the asker hears a refusal and the format reloads.
    rewardedState = AdState::FailedDisplay;
    // Posted, not called directly, to keep the promise that callbacks never arrive inside the call
    // that caused them. The state has already changed, so the callback may request a load.
    platform_.Post([this] {
        _isRewardReceived = false;
        Call(rewardedDisplayFailed_);
    });
}

// The rewarded format is untouched and goes on loading and showing.
void AdMediationService::DisableBannerAndInterstitialAd() {
    DestroyBannerAd();
    interstitialState = AdState::Disabled;
}

}  // namespace Adapters::AdMediation
