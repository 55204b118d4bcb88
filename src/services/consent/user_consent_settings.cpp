#include "services/consent/user_consent_settings.h"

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

bool UserConsentSettings::IsCmpCountry(const std::string& code) const {
    const std::string lower = Lower(code);
    return std::find(supportedCountryCodes.begin(), supportedCountryCodes.end(), lower) != supportedCountryCodes.end();
}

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

std::string BreakLongButtonText(std::string text) {
    if (text.size() >= 18) {
        const auto space = text.rfind(' ');
        if (space != std::string::npos)
            text[space] = '\n';
    }
    return text;
}

}  // namespace Lumbrel
