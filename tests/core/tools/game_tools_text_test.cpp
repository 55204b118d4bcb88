/*
 * Pins the exact text produced by the string helpers: minutes and seconds from a float, ASCII
 * lowering, and colour literals. The edge inputs matter most here: negative times, values that are
 * not finite, bytes outside ASCII and a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/tools/game_tools_text.h"

TEST(GameToolsText, ToTimeWritesMinutesAndSecondsRoundedDown) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Minutes and seconds are each rounded down: -65.5 gives minute -2 (from -1.09), and the
    // remainder -5.5 gives -6.
    const Case cases[] = {
        {0.0f, "00:00"},     {59.99f, "00:59"},  {60.0f, "01:00"},   {125.7f, "02:05"},   {3600.0f, "60:00"},
        {6000.0f, "100:00"}, {-5.0f, "-01:-05"}, {-60.0f, "-01:00"}, {-65.5f, "-02:-06"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::ToTime(c.seconds), c.text) << c.seconds;
}

TEST(GameToolsText, ToTimeOfBrokenValuesStaysDefined) {
    EXPECT_EQ(GameTools::ToTime(std::numeric_limits<float>::quiet_NaN()), "00:00");
    // The minutes stop at the largest 32-bit int.
    EXPECT_EQ(GameTools::ToTime(std::numeric_limits<float>::infinity()), "2147483647:00");
}

TEST(GameToolsText, ToLowerAsciiLowersOnlyTheLatinCapitals) {
    EXPECT_EQ(GameTools::ToLowerAscii("pt-BR_X9"), "pt-br_x9");
    // Bytes of other letters are never touched, so UTF-8 text stays whole.
    EXPECT_EQ(GameTools::ToLowerAscii("\xC3\x84RA"), "\xC3\x84ra");
}

TEST(GameToolsText, ColourLiteralsUseFullStopsInAnyLocale) {
    EXPECT_EQ(GameTools::RGBAToStringFromColor({1.0f, 0.5f, 0.0f, 1.0f}), "1f, 0.5f, 0f, 1f");
    EXPECT_EQ(GameTools::RGBAToStringFromColor({0.1f, 0.25f, 0.75f, 0.3f}), "0.1f, 0.25f, 0.75f, 0.3f");
    // A locale with a decimal comma changes nothing, if the machine has one.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(GameTools::RGBAToStringFromColor({1.0f, 0.5f, 0.0f, 1.0f}), "1f, 0.5f, 0f, 1f");
        // The locale belongs to the whole process, so later tests would inherit the German one.
        std::setlocale(LC_ALL, "C");
    }
}
