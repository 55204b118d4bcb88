#pragma once
// Waits for the consent platform and, where its rules ask for it, shows the platform's own screen. Outside the
// platform's countries it grants the revenue analytics' consents instead. A platform that does not answer within
// 20 s of real time is passed over.

#include <string>
#include <vector>

#include "services/consent/base_step.h"

namespace Lumbrel {

class CmpStep final : public BaseStep {
public:
    static constexpr float MaxTimeWaitingCmp = 20.0f;

    const char* TypeName() const override { return "CmpStep"; }
    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    ConsentTask DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                       UserConsentContext& context) override;
};

// Keeps the consents the platform returned and remembers that it did ("conscmp").
void ApplyCmpConsents(UserConsentContext& context, const std::vector<std::string>& consents);

}  // namespace Lumbrel
