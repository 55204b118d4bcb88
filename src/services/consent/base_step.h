#pragma once
// One step of the consent flow. The flow asks each in turn whether it is ready and, if so, waits on what it does.

#include "services/consent/consent_task.h"

namespace Lumbrel {

struct UserConsentSettings;
struct UserConsentLocalization;
class UserConsentContext;

class BaseStep {
public:
    virtual ~BaseStep() = default;
    // The step's type name, as the settings and the log name it.
    virtual const char* TypeName() const = 0;
    virtual bool IsStepReadyToDo(const UserConsentContext& context) const = 0;
    // Does at once what needs no wait; the task is done when the step is.
    virtual ConsentTask DoStep(const UserConsentSettings& settings, UserConsentLocalization& localization,
                               UserConsentContext& context) = 0;
};

}  // namespace Lumbrel
