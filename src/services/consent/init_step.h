#pragma once
// Configures and starts the consent platform. It does not wait for the platform's answer: the steps after it
// run meanwhile, and the platform step waits for it.

#include "services/consent/base_step.h"

namespace Lumbrel {

class InitStep final : public BaseStep {
public:
    const char* TypeName() const override { return "InitStep"; }
    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    ConsentTask DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                       UserConsentContext& context) override;
};

}  // namespace Lumbrel
