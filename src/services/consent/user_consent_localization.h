#pragma once
// The consent window's texts in each language, read from their record, and the choice of one by the device locale.

#include <string>
#include <vector>

#include "engine/scene/field_binder.h"
#include "services/consent/consent_text_forms.h"

namespace Lumbrel {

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
    // The language's special case: its font, and whether its description may run past the box's width.
    ConsentScript script = ConsentScript::Plain;
};

struct UserConsentLocalization {
    static constexpr const char* kEnglish = "en-US";
    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage = kEnglish;

    void Bind(engine::FieldBinder& b) { b.Field("localizations", localizations); }

    // The entry for a device locale: the same tag, else the first of the same language, else English, else the
    // first entry. Null when there is none at all.
    const UserConsentLanguage* Pick(const std::string& deviceLocale) const;
    // The window's texts for a device locale (or a language code), the company named in the description, each in
    // the form its language is drawn in; empty without any entry.
    GdprWindowTexts TextsFor(const std::string& deviceLocale, const std::string& companyName) const;
    // The consent window's own description in Hebrew, used in place of the record's.
    static const char* HebrewDescription();
};

// "pt-BR-x" keeps "pt-br"; the tag is lower-cased.
std::string NormaliseLocale(const std::string& locale);
// A button text of 18 letters or more breaks at its last space.
std::string BreakLongButtonText(std::string text);

}  // namespace Lumbrel
