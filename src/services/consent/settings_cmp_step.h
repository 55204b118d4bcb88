#pragma once
// The consent platform's screen opened from the settings screen. Only one can be pending at a time, whichever
// manager asks: a second request while one shows is turned away at once.

#include "services/consent/base_step.h"

namespace Lumbrel {

class SettingsCmpStep final : public BaseStep {
public:
    const char* TypeName() const override { return "SettingsCmpStep"; }
    // Only once the platform's answer holds at least one service consent.
    bool IsStepReadyToDo(const UserConsentContext& context) const override;
    ConsentTask DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                       UserConsentContext& context) override;

    static bool isShowing() { return showing_; }

private:
    static inline bool showing_ = false;
};

}  // namespace Lumbrel
