/*
 * Builds the consent steps and answers whether a country is on the settings' list. The record's
 * step names become objects only when CreateSteps is called, so that call must come after the
 * record is loaded.
 */
#include "services/consent/user_consent_settings.h"

#include <algorithm>
#include <stdexcept>

#include "core/tools/game_tools_text.h"

#include "services/consent/att_steps.h"
#include "services/consent/cmp_step.h"
#include "services/consent/consent_log.h"
#include "services/consent/gdpr_step.h"
#include "services/consent/init_step.h"
#include "services/consent/settings_cmp_step.h"

namespace Lumbrel {

namespace {
// Names must match exactly, case included; a new step type needs its own branch here before a
// record can name it.
std::shared_ptr<BaseStep> MakeStep(const std::string& name) {
    if (name == "InitStep")
        return std::make_shared<InitStep>();
    if (name == "GdprStep")
        return std::make_shared<GdprStep>();
    if (name == "CmpStep")
        return std::make_shared<CmpStep>();
    if (name == "SettingsCmpStep")
        return std::make_shared<Lumbrel::SettingsCmpStep>();
    if (name == "AttStep")
        return std::make_shared<AttStep>();
    if (name == "PrewarmedAttStep")
        return std::make_shared<PrewarmedAttStep>();
    throw std::runtime_error(std::string(kConsentLogPrefix) + "Unknown consent step '" + name + "' in the settings");
}
}  // namespace

// These three exist from the start, so their accessors dereference without a test; a step of the
// same name in the record is a separate object.
UserConsentSettings::UserConsentSettings()
    : initStep(std::make_shared<Lumbrel::InitStep>()),
      prewarmedAttLumbrelStep(std::make_shared<Lumbrel::PrewarmedAttStep>()),
      settingsCmpStep(std::make_shared<Lumbrel::SettingsCmpStep>()) {}

UserConsentSettings::~UserConsentSettings() = default;

void UserConsentSettings::CreateSteps() {
    steps.clear();
    for (const std::string& name : stepNames)
        steps.push_back(MakeStep(name));
}

bool UserConsentSettings::IsCmpCountry(const std::string& code) const {
    // Only the code asked for is lower-cased: "DE" finds a listed "de", but a listed "DE" would
    // match nothing, so the record must use lower case.
    const std::string lower = GameTools::ToLowerAscii(code);
    return std::find(supportedCountryCodes.begin(), supportedCountryCodes.end(), lower) != supportedCountryCodes.end();
}

}  // namespace Lumbrel
