#pragma once
// The consent platform's screen opened from the settings screen. Only one can be pending at a time for a flow's
// settings: a second request while one shows is turned away at once. The flag belongs to this step, so a run that
// ends while the screen waits leaves nothing behind for the next one.

#include "services/consent/base_step.h"

namespace Lumbrel {

class SettingsCmpStep final : public BaseStep {
public:
    const char* TypeName() const override { return "SettingsCmpStep"; }
    // Only once the platform's answer holds at least one service consent.
    bool IsStepReadyToDo(const UserConsentContext& context) const override;
    ConsentTask DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                       UserConsentContext& context) override;

private:
    bool showing_ = false;
};

}  // namespace Lumbrel
