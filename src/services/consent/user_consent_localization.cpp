#include "services/consent/user_consent_localization.h"

#include <algorithm>
#include <cctype>

namespace Lumbrel {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
std::string LanguagePart(const std::string& tag) {
    const auto dash = tag.find('-');
    return dash == std::string::npos ? tag : tag.substr(0, dash);
}
}  // namespace

std::string NormaliseLocale(const std::string& locale) {
    std::string tag = locale;
    std::replace(tag.begin(), tag.end(), '_', '-');
    const auto first = tag.find('-');
    if (first != std::string::npos) {
        const auto second = tag.find('-', first + 1);
        if (second != std::string::npos)
            tag = tag.substr(0, second);
    }
    return Lower(tag);
}

const UserConsentLanguage* UserConsentLocalization::Pick(const std::string& deviceLocale) const {
    const std::string tag = NormaliseLocale(deviceLocale);
    for (const auto& entry : localizations)
        if (Lower(entry.languageIso) == tag)
            return &entry;
    for (const auto& entry : localizations)
        if (LanguagePart(Lower(entry.languageIso)) == LanguagePart(tag))
            return &entry;
    // A language with no entry at all reads the English texts.
    for (const auto& entry : localizations)
        if (entry.languageIso == kEnglish)
            return &entry;
    return localizations.empty() ? nullptr : &localizations.front();
}

GdprWindowTexts UserConsentLocalization::TextsFor(const std::string& deviceLocale,
                                                  const std::string& companyName) const {
    GdprWindowTexts texts;
    const UserConsentLanguage* language = Pick(deviceLocale);
    if (language == nullptr)
        return texts;
    texts.header = language->GDPRHeader;
    texts.description = language->GDPRDescription;
    const std::string placeholder = "<companyname>";
    // The search goes on after the inserted name, so a name that holds the placeholder itself cannot loop.
    for (auto at = texts.description.find(placeholder); at != std::string::npos;
         at = texts.description.find(placeholder, at + companyName.size()))
        texts.description.replace(at, placeholder.size(), companyName);
    texts.terms = language->GDPRTermsButton;
    texts.privacy = language->GDPRPrivacyButton;
    texts.accept = language->GDPRAcceptButton;
    texts.languageCode = language->languageIso;
    return texts;
}

std::string BreakLongButtonText(std::string text) {
    if (text.size() >= 18) {
        const auto space = text.rfind(' ');
        if (space != std::string::npos)
            text[space] = '\n';
    }
    return text;
}

}  // namespace Lumbrel
