#pragma once
// The boot's consent step with no dialog yet: the stored answer ("cons" > 0) is kept, and the flow ends at once.
// The consent window that asks a first-time player comes with the outside-service adapters.

#include "core/app/app_run.h"

namespace engine {
class PreferenceStore;
}

class StoredConsentFlow final : public IConsentFlow {
public:
    explicit StoredConsentFlow(engine::PreferenceStore& prefs) : prefs_(prefs) {}
    void StartFlow(std::function<void()> onFlowFinished) override;
    bool GdprConsent() const override;

private:
    engine::PreferenceStore& prefs_;
};
