/*
 * Keeps the three stored answers as integer keys in the preference store and asks for a flush
 * after each change. An answer counts as given when its key exists, whatever its value; only
 * GdprConsent reads the number.
 */
#include "services/consent/user_consent_context.h"

#include "engine/platform/preference_store.h"

namespace Lumbrel {

namespace {
constexpr const char* kGdprKey = "cons";
constexpr const char* kAttKey = "consatt";
constexpr const char* kCmpKey = "conscmp";
}  // namespace

bool UserConsentContext::GdprConsent() const {
    return services_.prefs.GetInt(kGdprKey, 0) > 0;
}

// Refusal is not stored as 0: after `false` the key is gone, so GdprEverAnswered() is false too
// and GdprStep asks again.
void UserConsentContext::SetGdprConsent(bool value) {
    if (value)
        services_.prefs.SetInt(kGdprKey, 1);
    else
        services_.prefs.DeleteKey(kGdprKey);
    services_.prefs.RequestFlush();
}

bool UserConsentContext::GdprEverAnswered() const {
    return services_.prefs.HasKey(kGdprKey);
}

bool UserConsentContext::AttEverAnswered() const {
    return services_.prefs.HasKey(kAttKey);
}

bool UserConsentContext::CmpEverShown() const {
    return services_.prefs.HasKey(kCmpKey);
}

void UserConsentContext::SetAttAnswered() {
    services_.prefs.SetInt(kAttKey, 1);
    services_.prefs.RequestFlush();
}

void UserConsentContext::SetCmpAnswered() {
    services_.prefs.SetInt(kCmpKey, 1);
    services_.prefs.RequestFlush();
}

void UserConsentContext::ResetCmpAnswered() {
    services_.prefs.DeleteKey(kCmpKey);
    services_.prefs.RequestFlush();
}

void UserConsentContext::GrantRevenueAnalyticsConsents() {
    // Set even when no grant function was supplied, so the flag alone tells that this path was
    // taken.
    revenueAnalyticsConsentsGranted = true;
    if (services_.grantRevenueAnalyticsConsents)
        services_.grantRevenueAnalyticsConsents();
}

}  // namespace Lumbrel
