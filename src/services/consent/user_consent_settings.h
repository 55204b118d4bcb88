#pragma once
// The consent manager's settings, read from their record: links, the platform's settings id, the company, the
// countries where the platform's own screen is asked for, and the flow's steps. All are settings of the build.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/field_binder.h"

namespace Lumbrel {

class BaseStep;
class InitStep;
class PrewarmedAttStep;
class SettingsCmpStep;

struct UserConsentSettings {
    UserConsentSettings();
    ~UserConsentSettings();

    std::string consentPlatformId;
    std::string termsLink;
    std::string privacyLink;
    bool isUsingRevenueAnalytics = false;
    std::string companyName;
    std::string popupTemplate;
    std::vector<std::string> supportedCountryCodes;
    // The record names the flow's steps in order by their type: "GdprStep", "CmpStep", "SettingsCmpStep",
    // "AttStep", "PrewarmedAttStep" (or "InitStep"). CreateSteps turns them into `steps`.
    std::vector<std::string> stepNames;
    // The local consent platform of this build: the country it reports and whether it asks there.
    std::string localPlatformCountry;
    bool localPlatformCollects = false;

    // The steps outside the ordered list: the platform's start, the tracking question's pre-check and the
    // platform's screen from the settings.
    std::shared_ptr<Lumbrel::InitStep> initStep;
    std::shared_ptr<Lumbrel::PrewarmedAttStep> prewarmedAttLumbrelStep;
    std::shared_ptr<Lumbrel::SettingsCmpStep> settingsCmpStep;
    std::vector<std::shared_ptr<BaseStep>> steps;

    void Bind(engine::FieldBinder& b) {
        b.Field("consentPlatformId", consentPlatformId);
        b.Field("termsLink", termsLink);
        b.Field("privacyLink", privacyLink);
        b.Field("isUsingRevenueAnalytics", isUsingRevenueAnalytics);
        b.Field("companyName", companyName);
        b.Field("popupTemplate", popupTemplate);
        b.Field("supportedCountryCodes", supportedCountryCodes);
        b.Field("steps", stepNames);
        b.Field("localPlatformCountry", localPlatformCountry);
        b.Field("localPlatformCollects", localPlatformCollects);
    }
    // Builds `steps` from `stepNames`; throws std::runtime_error on a name that is no step.
    void CreateSteps();

    const std::vector<std::shared_ptr<BaseStep>>& Steps() const { return steps; }
    Lumbrel::InitStep& InitLumbrelStep() const { return *initStep; }
    Lumbrel::PrewarmedAttStep& PrewarmedAttLumbrelStep() const { return *prewarmedAttLumbrelStep; }
    Lumbrel::SettingsCmpStep& SettingsCmpStep() const { return *settingsCmpStep; }
    bool IsCmpCountry(const std::string& code) const;
};

}  // namespace Lumbrel
