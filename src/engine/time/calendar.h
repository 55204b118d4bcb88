#pragma once
// Conversions between DateTime ticks and calendar fields (proleptic Gregorian), and the ISO 8601 text of a
// universal time as "2026-01-01T00:00:00Z", with up to seven fraction digits and no trailing zeros.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace engine {

struct CalendarTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int ticks = 0;  // the fraction of the second, in 100 ns
    bool operator==(const CalendarTime&) const = default;
};

// Years 1 to 9999. The result carries `utc` as given.
DateTime DateTimeFromCalendar(const CalendarTime& time, bool utc = true);
CalendarTime CalendarFromDateTime(const DateTime& time);

std::string FormatIso8601Utc(const DateTime& time);
// Accepts exactly the form above (the 'Z' is required); nothing on a malformed text or an impossible date.
std::optional<DateTime> ParseIso8601Utc(std::string_view text);

}  // namespace engine
