// How the consent window's texts are put into the form their language is drawn in.
#include <gtest/gtest.h>

#include "services/consent/consent_text_forms.h"
#include "services/consent/user_consent_localization.h"

namespace {

using Lumbrel::ConsentScript;

TEST(ConsentText, TheLanguageCodeChoosesTheWindowsSpecialCase) {
    const std::pair<const char*, ConsentScript> cases[] = {
        {"ar-SA", ConsentScript::Arabic}, {"AR", ConsentScript::Arabic},   {"he-IL", ConsentScript::Hebrew},
        {"iw_IL", ConsentScript::Hebrew}, {"hi-IN", ConsentScript::Hindi}, {"th-TH", ConsentScript::Thai},
        {"en-US", ConsentScript::Plain},  {"thx", ConsentScript::Plain},   {"", ConsentScript::Plain},
    };
    for (const auto& [code, script] : cases)
        EXPECT_EQ(Lumbrel::ScriptOf(code), script) << code;
}

TEST(ConsentText, RightToLeftTextIsTurnedLineByLineAndLatinNamesStayReadable) {
    // A Latin name inside Hebrew keeps its own order; the Hebrew around it reads from the right.
    EXPECT_EQ(Lumbrel::RightToLeftForDisplay("שלום Flagstead", false), "Flagstead םולש");
    // Long lines are broken at spaces first, so the first line stays on top.
    EXPECT_EQ(Lumbrel::RightToLeftForDisplay("אב גד הו", false, 5), "דג בא\nוה");
    EXPECT_EQ(Lumbrel::RightToLeftForDisplay("  אב\nגד ", false), "בא\nדג");
    // Arabic letters take the forms that join them: initial, medial and final, then read from the right.
    EXPECT_EQ(Lumbrel::RightToLeftForDisplay("بيت", true), "\uFE96\uFEF4\uFE91");
    EXPECT_EQ(Lumbrel::RightToLeftForDisplay("بيت", false), "تيب");
}

TEST(ConsentText, HindisShortISignMovesBeforeItsWholeCluster) {
    const std::pair<const char*, const char*> cases[] = {
        {"कि", "िक"},        // after one consonant
        {"स्थिति", "िस्थित"},  // a joined cluster, then a second sign
        {"क़ि", "िक़"},        // a consonant with its nukta
        {"ि", "ि"},          // nothing to move before
        {" नमस्ते ", "नमस्ते"},  // no sign: only trimmed
    };
    for (const auto& [spoken, drawn] : cases)
        EXPECT_EQ(Lumbrel::HindiForDisplay(spoken), drawn) << spoken;
}

TEST(ConsentText, EachLanguageGetsItsFormAndHebrewItsOwnDescription) {
    Lumbrel::UserConsentLocalization localization;
    localization.localizations = {
        {"en-US", " Before you play ", "<companyname> keeps it here.", "Accept", "Terms of service and", "Privacy"},
        {"he-IL", "לפני", "not used", "אישור", "אאאאא בבבבב גגגגגגג", "פרטיות"},
        {"hi-IN", "खेलने से पहले", "<companyname> कि", "स्वीकार", "शर्तें", "नीति"},
    };
    const Lumbrel::GdprWindowTexts english = localization.TextsFor("en-GB", "Flagstead");
    EXPECT_EQ(english.script, ConsentScript::Plain);
    EXPECT_EQ(english.header, "Before you play");
    EXPECT_EQ(english.description, "Flagstead keeps it here.");
    EXPECT_EQ(english.terms, "Terms of service\nand");

    const Lumbrel::GdprWindowTexts hebrew = localization.TextsFor("he-IL", "Flagstead");
    EXPECT_EQ(hebrew.script, ConsentScript::Hebrew);
    EXPECT_EQ(hebrew.header, "ינפל");
    // The button breaks before it is turned, so each line reads from the right.
    EXPECT_EQ(hebrew.terms, "בבבבב אאאאא\nגגגגגגג");
    EXPECT_EQ(hebrew.description.find("not used"), std::string::npos);
    EXPECT_NE(hebrew.description.find("Flagstead"), std::string::npos);
    EXPECT_NE(hebrew.description.find('\n'), std::string::npos);  // broken into lines

    const Lumbrel::GdprWindowTexts hindi = localization.TextsFor("hi-IN", "Flagstead");
    EXPECT_EQ(hindi.script, ConsentScript::Hindi);
    EXPECT_EQ(hindi.description, "Flagstead िक");
}

}  // namespace
