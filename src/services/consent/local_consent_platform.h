#pragma once
// This build's consent platform: it runs on the device and reaches nothing. It reports the country and the wish to
// ask that the settings give it, and its screen is the consent window with its own texts. Its answers come in the
// frame after the call (Tick), never inside it.

#include <functional>
#include <string>
#include <vector>

#include "services/consent/consent_platform.h"
#include "services/consent/consent_task.h"

namespace Lumbrel {

struct UserConsentSettings;
class ConsentWindowHost;

class LocalConsentPlatform final : public IConsentPlatform {
public:
    LocalConsentPlatform(const UserConsentSettings& settings, ConsentWindowHost& windows);

    void Configure(const ConsentPlatformOptions& options) override { options_ = options; }
    void Initialize(std::function<void(const PlatformReadyStatus&)> ready,
                    std::function<void(const std::string&)> failed) override;
    bool IsInitialized() const override { return initialized_; }
    void ShowFirstLayer(std::function<void(std::vector<std::string>)> dismissed) override;
    // It keeps no session of the player's: the answers live in the preference store.
    void ClearUserSession() override {}

    // Between frames: delivers what was asked in the frame before and waits on its screen.
    void Tick(float unscaledDelta);
    const ConsentPlatformOptions& options() const { return options_; }

private:
    PlatformReadyStatus Status() const;

    const UserConsentSettings& settings_;
    ConsentWindowHost& windows_;
    ConsentPlatformOptions options_;
    bool initialized_ = false;
    std::function<void()> pendingReady_;
    ConsentTask screen_;
};

}  // namespace Lumbrel
