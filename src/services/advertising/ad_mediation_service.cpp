#include "services/advertising/ad_mediation_service.h"

namespace Adapters::AdMediation {

namespace {
// Wraps a given callback so a missing one is simply not called.
void Call(const IAdvService::Callback& callback) {
    if (callback)
        callback();
}
}  // namespace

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
    platform_.InitializeSdk([this, complete = std::move(complete), failed = std::move(failed)](bool success) {
        if (config_.mediationDebugger)
            platform_.ShowMediationDebugger();
        Call(success ? complete : failed);
    });
}

void AdMediationService::OnAdRevenuePaidEvent(const AdInfo& adInfo) {
    if (adRevenuePaid_)
        adRevenuePaid_(adInfo.adUnitIdentifier, "USD", adInfo.networkName, adInfo.revenue, platform_.CountryCode());
}

void AdMediationService::CreateBannerAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                        Callback onAdClickedEvent, Callback onAdExpandedEvent,
                                        Callback onAdCollapsedEvent) {
    if (bannerState == AdState::Disabled)
        return;
    AdFormatEvents events;
    events.loaded = [this, onAdLoadedEvent](const AdInfo&) {
        bannerState = AdState::Ready;
        Call(onAdLoadedEvent);
    };
    events.loadFailed = [this, onAdLoadFailedEvent](const AdInfo&) {
        bannerState = AdState::FailedLoad;
        Call(onAdLoadFailedEvent);
    };
    events.clicked = [onAdClickedEvent](const AdInfo&) { Call(onAdClickedEvent); };
    events.expanded = [onAdExpandedEvent](const AdInfo&) { Call(onAdExpandedEvent); };
    events.collapsed = [onAdCollapsedEvent](const AdInfo&) { Call(onAdCollapsedEvent); };
    platform_.Subscribe(AdFormat::Banner, std::move(events));
}

void AdMediationService::LoadBanner() {
    if (bannerState == AdState::Disabled)
        return;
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

void AdMediationService::BannerShow(bool isShow) {
    if (isShow && (bannerState == AdState::Ready || bannerState == AdState::Hidden)) {
        bannerState = AdState::Displayed;
        platform_.ShowBanner(bannerAdUnitId);
    } else if (!isShow && bannerState == AdState::Displayed) {
        bannerState = AdState::Hidden;
        platform_.HideBanner(bannerAdUnitId);
    }
}

void AdMediationService::GetBannerSize(float&, float& h) {
    h = platform_.AdaptiveBannerHeight(-1);
}

void AdMediationService::CreateInterstitialAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                              Callback onAdDisplayedEvent, Callback onAdHiddenEvent,
                                              Callback onAdDisplayFailedEvent, Callback onAdClickedEvent) {
    if (interstitialState == AdState::Disabled)
        return;
    auto to = [this](AdState state, Callback then) {
        return [this, state, then = std::move(then)](const AdInfo&) {
            interstitialState = state;
            Call(then);
        };
    };
    AdFormatEvents events;
    events.loaded = to(AdState::Ready, onAdLoadedEvent);
    events.loadFailed = to(AdState::FailedLoad, onAdLoadFailedEvent);
    events.displayed = to(AdState::Displayed, onAdDisplayedEvent);
    events.hidden = to(AdState::Hidden, onAdHiddenEvent);
    events.displayFailed = to(AdState::FailedDisplay, onAdDisplayFailedEvent);
    events.clicked = [onAdClickedEvent](const AdInfo&) { Call(onAdClickedEvent); };
    platform_.Subscribe(AdFormat::Interstitial, std::move(events));
}

void AdMediationService::LoadInterstitial() {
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

void AdMediationService::ShowInterstitial() {
    if (interstitialState != AdState::Disabled && platform_.IsReady(AdFormat::Interstitial, interstitialAdUnitId))
        platform_.Show(AdFormat::Interstitial, interstitialAdUnitId);
}

void AdMediationService::CreateRewardedAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                          Callback onAdDisplayedEvent, HiddenCallback onAdHiddenEvent,
                                          Callback onAdDisplayFailedEvent, Callback onAdReceivedRewardEvent,
                                          Callback onAdClickedEvent) {
    if (rewardedState != AdState::Empty)
        return;
    auto to = [this](AdState state, Callback then) {
        return [this, state, then = std::move(then)](const AdInfo&) {
            _isRewardReceived = false;
            rewardedState = state;
            Call(then);
        };
    };
    AdFormatEvents events;
    events.loaded = to(AdState::Ready, onAdLoadedEvent);
    events.loadFailed = to(AdState::FailedLoad, onAdLoadFailedEvent);
    events.displayed = to(AdState::Displayed, onAdDisplayedEvent);
    events.displayFailed = to(AdState::FailedDisplay, onAdDisplayFailedEvent);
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
    events.clicked = [onAdClickedEvent](const AdInfo&) { Call(onAdClickedEvent); };
    rewardedDisplayFailed_ = onAdDisplayFailedEvent;
    platform_.Subscribe(AdFormat::Rewarded, std::move(events));
}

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
    platform_.Post([this] {
        _isRewardReceived = false;
        Call(rewardedDisplayFailed_);
    });
}

void AdMediationService::DisableBannerAndInterstitialAd() {
    DestroyBannerAd();
    interstitialState = AdState::Disabled;
}

}  // namespace Adapters::AdMediation
