/*
 * Checks the conversions between calendar fields, tick counts and ISO 8601 text. Known dates pin
 * the absolute values, since a round trip alone would also pass if both directions shared one
 * error.
 */
#include "engine/time/calendar.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Calendar, UnixEpochAndKnownDates) {
    EXPECT_EQ(DateTimeFromCalendar({1970, 1, 1}).ticks, DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTimeFromCalendar({1, 1, 1}).ticks, 0);
    // 2000-03-01 lies after a leap day of a year divisible by 400.
    EXPECT_EQ(DateTimeFromCalendar({2000, 3, 1}).ToUnixSeconds(), 951868800.0);
    EXPECT_EQ(FormatIso8601Utc(DateTime::FromUnixSeconds(1767225600)), "2026-01-01T00:00:00Z");
}

TEST(Calendar, RoundTripsThroughFieldsAndText) {
    // Covers the first year, leap days of 1600 and 2024, the last tick before March in 1900, which
    // had no leap day, and year 9999.
    const CalendarTime samples[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1600, 2, 29, 12, 0, 0, 1},
        {1900, 2, 28, 23, 59, 59, 9'999'999},
        {2024, 2, 29, 6, 30, 15, 5'000'000},
        {9999, 12, 31, 23, 59, 59, 0},
    };
    for (const CalendarTime& c : samples) {
        DateTime t = DateTimeFromCalendar(c);
        EXPECT_EQ(CalendarFromDateTime(t), c) << c.year;
        auto back = ParseIso8601Utc(FormatIso8601Utc(t));
        ASSERT_TRUE(back) << FormatIso8601Utc(t);
        EXPECT_EQ(back->ticks, t.ticks);
        EXPECT_TRUE(back->utc);
    }
    // 5,000,000 ticks are half a second, and the fraction drops its trailing zeros: .5, not
    // .5000000.
    EXPECT_EQ(FormatIso8601Utc(DateTimeFromCalendar({2024, 2, 29, 6, 30, 15, 5'000'000})), "2024-02-29T06:30:15.5Z");
}

TEST(Calendar, RejectsMalformedOrImpossibleTexts) {
    // Near misses: 2025 has no 29 February, hour 24 and year 0 are out of range, and a zone offset
    // is refused although ISO 8601 allows one.
    const char* bad[] = {
        "",
        "2026-01-01",
        "2026-01-01T00:00:00",
        "2026-01-01T00:00:00+01:00",
        "2026-13-01T00:00:00Z",
        "2025-02-29T00:00:00Z",
        "2026-01-01T24:00:00Z",
        "2026-01-01T00:00:00.Z",
        "2026-01-01T00:00:00Zjunk",
        "0000-01-01T00:00:00Z",
        "2026-1-01T00:00:00Z",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseIso8601Utc(text)) << text;
}

}  // namespace
}  // namespace engine
