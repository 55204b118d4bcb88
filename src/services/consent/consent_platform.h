#pragma once
// What the consent flow asks of the consent platform: options, a start with a ready and an error answer, whether it
// has started, its first-layer screen and clearing the user's session. Answers come between frames.

#include <functional>
#include <string>
#include <vector>

namespace Lumbrel {

// What the platform answers once it has started.
struct PlatformReadyStatus {
    bool shouldCollectConsent = false;
    std::vector<std::string> consents;
    bool bannerRequiredAtLocation = false;
    std::string countryCode;
    std::string regionCode;
};

struct ConsentPlatformOptions {
    std::string settingsId;
    int initializationTimeoutMs = 10000;
    int requestTimeoutMs = 10000;
    bool debugMode = false;
    bool consentMediation = true;
};

class IConsentPlatform {
public:
    virtual ~IConsentPlatform() = default;
    virtual void Configure(const ConsentPlatformOptions& options) = 0;
    virtual void Initialize(std::function<void(const PlatformReadyStatus&)> ready,
                            std::function<void(const std::string&)> failed) = 0;
    virtual bool IsInitialized() const = 0;
    // The dismiss answer carries the service consents the player left on.
    virtual void ShowFirstLayer(std::function<void(std::vector<std::string>)> dismissed) = 0;
    virtual void ClearUserSession() = 0;
};

}  // namespace Lumbrel
