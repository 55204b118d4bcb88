#pragma once
// The app-tracking question belongs to another platform: on this one neither step is ever ready, so the flow
// passes them over and they do nothing.

#include "services/consent/base_step.h"

namespace Lumbrel {

class AttStep final : public BaseStep {
public:
    const char* TypeName() const override { return "AttStep"; }
    bool IsStepReadyToDo(const UserConsentContext&) const override { return false; }
    ConsentTask DoStep(const UserConsentSettings&, UserConsentLocalization&, UserConsentContext&) override {
        return DoneTask();
    }
};

// The same question, asked only after a look at the tracking status.
class PrewarmedAttStep final : public BaseStep {
public:
    const char* TypeName() const override { return "PrewarmedAttStep"; }
    bool IsStepReadyToDo(const UserConsentContext&) const override { return false; }
    ConsentTask DoStep(const UserConsentSettings&, UserConsentLocalization&, UserConsentContext&) override {
        return DoneTask();
    }
};

}  // namespace Lumbrel
