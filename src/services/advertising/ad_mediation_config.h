#pragma once
// The advert mediation's account settings. The key and the unit ids belong to the account and come from the
// config record; the record in the tree holds local placeholders only.

#include <string>

#include "core/configs/config.h"

class AdvertisementConfig : public Config {};

class AdMediationConfig final : public AdvertisementConfig {
public:
    static constexpr const char* kClassName = "AdMediationConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("sdkKey", sdkKey);
        b.Field("bannerId", bannerId);
        b.Field("interstitialId", interstitialId);
        b.Field("rewardedId", rewardedId);
        b.Field("testLoadRewardedAdFailed", testLoadRewardedAdFailed);
        b.Field("debugLogLive", debugLogLive);
        b.Field("mediationDebugger", mediationDebugger);
    }
    const std::string& SdkKey() const { return sdkKey; }
    const std::string& BannerId() const { return bannerId; }
    const std::string& InterstitialId() const { return interstitialId; }
    const std::string& RewardedId() const { return rewardedId; }

    std::string sdkKey;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    bool testLoadRewardedAdFailed = false;
    bool debugLogLive = false;
    bool mediationDebugger = false;
};
