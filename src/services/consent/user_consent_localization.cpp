/*
 * Turns a device locale into the finished texts of the consent window. The locale is cut and
 * lower-cased, Pick finds the closest entry, and TextsFor puts the company name into the
 * description and gives each text the form its script needs for drawing. Nothing is cached, so
 * each call works from the entries as they stand.
 */
#include "services/consent/user_consent_localization.h"

#include <algorithm>

#include "core/tools/game_tools_text.h"
#include "engine/core/utf8.h"

namespace Lumbrel {

namespace {
using GameTools::ToLowerAscii;

std::string LanguagePart(const std::string& tag) {
    const auto dash = tag.find('-');
    return dash == std::string::npos ? tag : tag.substr(0, dash);
}
}  // namespace

// "zh_Hans_CN" becomes "zh-Hans-CN", is cut at the second dash and comes out as "zh-hans"; a tag
// with one dash or none keeps all its parts.
std::string NormaliseLocale(const std::string& locale) {
    std::string tag = locale;
    std::replace(tag.begin(), tag.end(), '_', '-');
    const auto first = tag.find('-');
    if (first != std::string::npos) {
        const auto second = tag.find('-', first + 1);
        if (second != std::string::npos)
            tag = tag.substr(0, second);
    }
    return ToLowerAscii(tag);
}

// The result points into localizations, so it lasts only until that list changes.
const UserConsentLanguage* UserConsentLocalization::Pick(const std::string& deviceLocale) const {
    const std::string tag = NormaliseLocale(deviceLocale);
    // Entries are lower-cased but their underscores stay, so the record must write its tags with a
    // dash.
    for (const auto& entry : localizations)
        if (ToLowerAscii(entry.languageIso) == tag)
            return &entry;
    // With "fr-FR" and no "fr-CA" in the record, a "fr_CA" device matches here on "fr"; among
    // several such entries the record's order decides.
    for (const auto& entry : localizations)
        if (LanguagePart(ToLowerAscii(entry.languageIso)) == LanguagePart(tag))
            return &entry;
    // A language with no entry at all reads the English texts.
    for (const auto& entry : localizations)
        if (entry.languageIso == kEnglish)
            return &entry;
    return localizations.empty() ? nullptr : &localizations.front();
}

const char* UserConsentLocalization::HebrewDescription() {
    return "<companyname> שומר את ההתקדמות שלך, את ההגדרות ויומן משחק קטן במכשיר הזה בלבד. שום דבר לא נשלח "
           "לשום מקום ולא מוצגות פרסומות מבחוץ.";
}

namespace {
// About as many letters as fit a line of the description box at its size.
constexpr std::size_t kRightToLeftLine = 34;

std::string WithCompanyName(std::string description, const std::string& companyName) {
    const std::string placeholder = "<companyname>";
    // The search goes on after the inserted name, so a name that holds the placeholder itself cannot loop.
    for (auto at = description.find(placeholder); at != std::string::npos;
         at = description.find(placeholder, at + companyName.size()))
        description.replace(at, placeholder.size(), companyName);
    return description;
}
}  // namespace

GdprWindowTexts UserConsentLocalization::TextsFor(const std::string& deviceLocale,
                                                  const std::string& companyName) const {
    GdprWindowTexts texts;
    const UserConsentLanguage* language = Pick(deviceLocale);
    if (language == nullptr)
        return texts;
    texts.languageCode = language->languageIso;
    texts.script = ScriptOf(language->languageIso);
    // The script is that of the entry picked, not of the device locale. The name goes in first, so
    // the display form is made from the full text.
    const std::string description = WithCompanyName(
        texts.script == ConsentScript::Hebrew ? HebrewDescription() : language->GDPRDescription, companyName);
    auto form = [script = texts.script](const std::string& text, std::size_t lineLength = 0) {
        switch (script) {
            case ConsentScript::Arabic:
                return RightToLeftForDisplay(text, true, lineLength);
            case ConsentScript::Hebrew:
                return RightToLeftForDisplay(text, false, lineLength);
            case ConsentScript::Hindi:
                return HindiForDisplay(text);
            default:
                return Trimmed(text);
        }
    };
    texts.header = form(language->GDPRHeader);
    texts.description = form(description, kRightToLeftLine);
    // Buttons break before they are turned, so each of their lines reads from the right.
    texts.terms = form(BreakLongButtonText(Trimmed(language->GDPRTermsButton)));
    texts.privacy = form(BreakLongButtonText(Trimmed(language->GDPRPrivacyButton)));
    texts.accept = form(language->GDPRAcceptButton);
    return texts;
}

// "Terms and Conditions" has 20 letters and breaks at index 9 into "Terms and" and "Conditions";
// "Privacy Policy" has 14 and stays. Only one break is made, and a long text without a space stays
// whole.
std::string BreakLongButtonText(std::string text) {
    // Letters, not bytes.
    if (engine::DecodeUtf8(text).size() >= 18) {
        // A byte search is enough: in UTF-8 no byte of a longer character equals a space.
        const auto space = text.rfind(' ');
        if (space != std::string::npos)
            text[space] = '\n';
    }
    return text;
}

}  // namespace Lumbrel
