#pragma once
// The consent manager's settings and texts, read from their records. Links, the platform's settings id and the
// company are settings of the build.

#include <string>
#include <vector>

#include "engine/scene/field_binder.h"

namespace Lumbrel {

struct UserConsentSettings {
    std::string consentPlatformId;
    std::string termsLink;
    std::string privacyLink;
    bool isUsingRevenueAnalytics = false;
    std::string companyName;
    std::string popupTemplate;
    std::vector<std::string> supportedCountryCodes;
    // The steps in order, by name: "GdprStep", "CmpStep", "AttStep", "PrewarmedAttStep".
    std::vector<std::string> steps;
    // The local consent platform of this build: the country it reports and whether it asks there.
    std::string localPlatformCountry;
    bool localPlatformCollects = false;

    void Bind(engine::FieldBinder& b) {
        b.Field("consentPlatformId", consentPlatformId);
        b.Field("termsLink", termsLink);
        b.Field("privacyLink", privacyLink);
        b.Field("isUsingRevenueAnalytics", isUsingRevenueAnalytics);
        b.Field("companyName", companyName);
        b.Field("popupTemplate", popupTemplate);
        b.Field("supportedCountryCodes", supportedCountryCodes);
        b.Field("steps", steps);
        b.Field("localPlatformCountry", localPlatformCountry);
        b.Field("localPlatformCollects", localPlatformCollects);
    }
    bool IsCmpCountry(const std::string& code) const;
};

struct UserConsentLanguage {
    std::string languageIso;
    std::string GDPRHeader;
    std::string GDPRDescription;
    std::string GDPRAcceptButton;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;

    void Bind(engine::FieldBinder& b) {
        b.Field("languageIso", languageIso);
        b.Field("GDPRHeader", GDPRHeader);
        b.Field("GDPRDescription", GDPRDescription);
        b.Field("GDPRAcceptButton", GDPRAcceptButton);
        b.Field("GDPRTermsButton", GDPRTermsButton);
        b.Field("GDPRPrivacyButton", GDPRPrivacyButton);
    }
};

struct GdprWindowTexts {
    std::string header;
    std::string description;
    std::string terms;
    std::string privacy;
    std::string accept;
    std::string languageCode;
};

struct UserConsentLocalization {
    static constexpr const char* kEnglish = "en-US";
    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage = kEnglish;

    void Bind(engine::FieldBinder& b) { b.Field("localizations", localizations); }

    // The entry for a device locale: the same tag, else the first of the same language, else English, else the
    // first entry. Null when there is none at all.
    const UserConsentLanguage* Pick(const std::string& deviceLocale) const;
};

// "pt-BR-x" keeps "pt-br"; the tag is lower-cased.
std::string NormaliseLocale(const std::string& locale);
// A button text of 18 characters or more breaks at its last space.
std::string BreakLongButtonText(std::string text);

}  // namespace Lumbrel
