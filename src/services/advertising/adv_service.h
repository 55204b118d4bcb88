#pragma once
// What the advertising systems ask of the advert mediation: start it, set up and load each format, show, and hear
// the answers through the callbacks handed to the create operations. Callbacks arrive between frames on the main
// thread, never inside the call that caused them.

#include <functional>
#include <string>

class IAdvService {
public:
    using Callback = std::function<void()>;
    using HiddenCallback = std::function<void(bool rewardEarned)>;
    using RevenueCallback =
        std::function<void(const std::string& adUnitIdentifier, const std::string& currency,
                           const std::string& networkName, double revenue, const std::string& countryCode)>;

    virtual ~IAdvService() = default;

    virtual void Initialize(Callback complete, Callback failed) = 0;

    virtual void CreateBannerAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent, Callback onAdClickedEvent,
                                Callback onAdExpandedEvent, Callback onAdCollapsedEvent) = 0;
    virtual void LoadBanner() = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void BannerShow(bool isShow) = 0;
    virtual void SetBannerPositionToTop() = 0;
    virtual void SetBannerPositionToBottom() = 0;
    virtual void GetBannerSize(float& w, float& h) = 0;

    virtual void CreateInterstitialAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent,
                                      Callback onAdDisplayedEvent, Callback onAdHiddenEvent,
                                      Callback onAdDisplayFailedEvent, Callback onAdClickedEvent) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void DestroyInterstitial() = 0;

    virtual void CreateRewardedAd(Callback onAdLoadedEvent, Callback onAdLoadFailedEvent, Callback onAdDisplayedEvent,
                                  HiddenCallback onAdHiddenEvent, Callback onAdDisplayFailedEvent,
                                  Callback onAdReceivedRewardEvent, Callback onAdClickedEvent) = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd() = 0;

    virtual void DisableBannerAndInterstitialAd() = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual RevenueCallback& AdRevenuePaid() = 0;
};
