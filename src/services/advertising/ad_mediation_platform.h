#pragma once
// The advert mediation as the adapter sees it: the few operations it calls, named by what they do, and the events
// it hears back. Every event is delivered between frames on the main thread.

#include <functional>
#include <string>

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0;
};

// The events of one format; a format leaves the ones it never raises empty.
struct AdFormatEvents {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const AdInfo&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> receivedReward;
    std::function<void(const AdInfo&)> expanded;
    std::function<void(const AdInfo&)> collapsed;
};

class IAdMediationPlatform {
public:
    using RevenueHandler = std::function<void(const std::string& adUnitId, const AdInfo& info)>;

    virtual ~IAdMediationPlatform() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    // Starts the mediation; `initialized` hears whether it started.
    virtual void InitializeSdk(std::function<void(bool success)> initialized) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // One listener a format: subscribing again replaces it.
    virtual void Subscribe(AdFormat format, AdFormatEvents events) = 0;
    virtual void SubscribeRevenuePaid(AdFormat format, RevenueHandler handler) = 0;
    virtual void UnsubscribeAll() = 0;

    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual float AdaptiveBannerHeight(float width) const = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;
    // Runs `run` between frames, after the events already waiting.
    virtual void Post(std::function<void()> run) = 0;
};
