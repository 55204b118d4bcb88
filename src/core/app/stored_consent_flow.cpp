/*
 * Finishes the consent flow inside the StartFlow call, so the callback has run by the time it
 * returns; "cons" is only read here, and a missing value counts as no consent.
 */
#include "core/app/stored_consent_flow.h"

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

void StoredConsentFlow::StartFlow(std::function<void()> onFlowFinished) {
    engine::Log::Info("[Tolvan User Consent Manager] {}",
                      prefs_.HasKey("cons") ? "Found GDPR consent, skip the step." : "No consent window on this build");
    engine::Log::Info("[Tolvan User Consent Manager] Lumbrel flow finished!");
    if (onFlowFinished)
        onFlowFinished();
}

bool StoredConsentFlow::GdprConsent() const {
    return prefs_.GetInt("cons", 0) > 0;
}
