/*
 * Stands between the advertising systems and the mediation platform. Calls go in the order
 * initialise, create, load, show: the first fills the ids, the second registers listeners, and
 * their events then move the states that later calls consult. The config and the platform are held
 * by reference and must outlive the service.
 */
#pragma once
// The one advertising adapter: copies the unit ids from its config, keeps its own state of each format, calls the
// mediation only when that state allows it, and turns the mediation's events into the callbacks it was handed.

#include <string>

#include "services/advertising/ad_mediation_config.h"
#include "services/advertising/ad_mediation_platform.h"
#include "services/advertising/adv_service.h"

namespace Adapters::AdMediation {

// A full-screen advert goes Empty, Loading, Ready, Displayed, Hidden and then Loading again; a
// banner returns from Hidden to Displayed without a load. Either failure state permits a new load.
// Disabled blocks loading until Initialize resets it.
enum class AdState { Empty = 0, Loading, Ready, Displayed, Hidden, FailedLoad, FailedDisplay, Disabled };

class AdMediationService final : public IAdvService {
public:
    AdMediationService(const AdMediationConfig& config, IAdMediationPlatform& platform, std::string userId)
        : config_(config), platform_(platform), userId_(std::move(userId)) {}
    // The subscribed events capture this object, so they are dropped before its fields go.
    ~AdMediationService() override { platform_.UnsubscribeAll(); }
    // Copying is barred because the listeners hold the address of this one object.
    AdMediationService(const AdMediationService&) = delete;
    AdMediationService& operator=(const AdMediationService&) = delete;

    void Initialize(Callback complete, Callback failed) override;
    void CreateBannerAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent, Callback onAdClickedEvent,
                        Callback onAdExpandedEvent, Callback onAdCollapsedEvent) override;
    void LoadBanner() override;
    void DestroyBannerAd() override;
    void BannerShow(bool isShow) override;
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    void GetBannerSize(float& w, float& h) override;
    void CreateInterstitialAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent, Callback onAdDisplayedEvent,
                              Callback onAdHiddenEvent, Callback onAdDisplayFailedEvent,
                              Callback onAdClickedEvent) override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    // Only marks the format; the platform is not called.
    void DestroyInterstitial() override { interstitialState = AdState::Disabled; }
    void CreateRewardedAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent, Callback onAdDisplayedEvent,
                          HiddenCallback onAdHiddenEvent, Callback onAdDisplayFailedEvent,
                          Callback onAdReceivedRewardEvent, Callback onAdClickedEvent) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;
    void DisableBannerAndInterstitialAd() override;
    void ShowMediationDebugger() override { platform_.ShowMediationDebugger(); }
    // Handed out by reference so a caller can read the present handler and put a wrapper around
    // it.
    RevenueCallback& AdRevenuePaid() override { return adRevenuePaid_; }

    AdState bannerState = AdState::Empty;
    AdState interstitialState = AdState::Empty;
    AdState rewardedState = AdState::Empty;

private:
    void InitSdkAction(Callback complete, Callback failed);
    void OnAdRevenuePaidEvent(const AdInfo& adInfo);

    const AdMediationConfig& config_;
    IAdMediationPlatform& platform_;
    std::string userId_;
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // True from a reward event until the hidden event has reported it, or until another load or
    // display event clears it.
    bool _isRewardReceived = false;
    // Set by the display-failed path of a show that found nothing to show.
    Callback rewardedDisplayFailed_;
    RevenueCallback adRevenuePaid_;
};

}  // namespace Adapters::AdMediation
