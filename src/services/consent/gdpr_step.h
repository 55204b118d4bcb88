#pragma once
// Shows the game's own consent window until the player accepts, unless an earlier start already has the answer.

#include "services/consent/base_step.h"

namespace Lumbrel {

class GdprStep final : public BaseStep {
public:
    const char* TypeName() const override { return "GdprStep"; }
    bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
    ConsentTask DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                       UserConsentContext& context) override;
};

}  // namespace Lumbrel
