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
    // The window's two images by their asset name; an empty second one means none.
    std::string companyLogo;
    std::string secondLogo;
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
        b.Field("companyLogo", companyLogo);
        b.Field("secondLogo", secondLogo);
        b.Field("popupTemplate", popupTemplate);
        b.Field("supportedCountryCodes", supportedCountryCodes);
        b.Field("steps", stepNames);
        b.Field("localPlatformCountry", localPlatformCountry);
        b.Field("localPlatformCollects", localPlatformCollects);
    }
    // Builds `steps` from `stepNames`; throws std::runtime_error on a name that is no step.
    void CreateSteps();

    const std::string& PopupTemplate() const { return popupTemplate; }
    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& CompanyName() const { return companyName; }
    const std::string& CompanyLogo() const { return companyLogo; }
    const std::string& SecondLogo() const { return secondLogo; }
    const std::string& ConsentPlatformId() const { return consentPlatformId; }
    bool IsUsingRevenueAnalytics() const { return isUsingRevenueAnalytics; }
    const std::vector<std::shared_ptr<BaseStep>>& Steps() const { return steps; }
    Lumbrel::InitStep& InitLumbrelStep() const { return *initStep; }
    Lumbrel::PrewarmedAttStep& PrewarmedAttLumbrelStep() const { return *prewarmedAttLumbrelStep; }
    Lumbrel::SettingsCmpStep& SettingsCmpStep() const { return *settingsCmpStep; }
    bool IsCmpCountry(const std::string& code) const;
};

}  // namespace Lumbrel
