/*
 * Converts between tick counts and calendar fields, and between tick counts and ISO 8601 text in
 * UTC. Both directions go through a day number counted from 0001-01-01 plus the ticks within that
 * day. Parsing checks the ranges of the fields itself, since the conversion beneath it does not.
 */
#include "engine/time/calendar.h"

#include <fmt/format.h>
#include <cctype>
#include <cstdint>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;

// Days since 0001-01-01 of a civil date (after the well-known era-based algorithm, shifted to year 1).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end. 0001-01-01 becomes year 0
    // with doy 306, and so day number 0.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years as well: -1 gives era -1, where plain division would give 0.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // Turns March into 0 and February into 11; the fraction then yields the days before the month,
    // such as 31 for April.
    std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    std::int64_t daysSince0000March = era * 146097 + doe;
    // 0001-01-01 is 306 days after 0000-03-01.
    return daysSince0000March - 306;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days + 306;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing. The last day of an era, 146096, gives 145999 / 365
    // = 399, not 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    // pos advances only on success, but value may already hold part of a number on failure.
    if (pos + count > text.size())
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

}  // namespace

// Fields are not checked, and utc is only stored; no time is shifted.
DateTime DateTimeFromCalendar(const CalendarTime& t, bool utc) {
    std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    std::int64_t seconds = t.hour * 3600LL + t.minute * 60LL + t.second;
    return {days * kTicksPerDay + seconds * DateTime::kTicksPerSecond + t.ticks, utc};
}

CalendarTime CalendarFromDateTime(const DateTime& time) {
    std::int64_t days = time.ticks / kTicksPerDay;
    std::int64_t rest = time.ticks % kTicksPerDay;
    // Division truncates toward zero, so times before year 1 need a correction: -1 tick becomes
    // day -1 with the last tick of that day.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    CalendarTime out;
    CivilFromDays(days, out.year, out.month, out.day);
    std::int64_t seconds = rest / DateTime::kTicksPerSecond;
    out.ticks = static_cast<int>(rest % DateTime::kTicksPerSecond);
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    return out;
}

// Nothing is converted to UTC here, so the time must already be in it.
std::string FormatIso8601Utc(const DateTime& time) {
    CalendarTime c = CalendarFromDateTime(time);
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
    if (c.ticks != 0) {
        // Padding to seven digits keeps leading zeros: 1200 ticks become "0001200", then ".00012".
        std::string fraction = fmt::format("{:07}", c.ticks);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += '.' + fraction;
    }
    return text + 'Z';
}

std::optional<DateTime> ParseIso8601Utc(std::string_view text) {
    CalendarTime c;
    std::size_t pos = 0;
    if (!ReadDigits(text, pos, 4, c.year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, c.month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, c.day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, c.hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, c.minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, c.second))
        return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        // Takes seven digits at most; an eighth is left over and fails the check for 'Z'.
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && digits < 7) {
            c.ticks = c.ticks * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        // Scales a short fraction up to ticks: ".25" reads as 25 and becomes 2500000.
        for (; digits < 7; ++digits)
            c.ticks *= 10;
    }
    // The 'Z' is required and must end the text, so offsets such as +01:00 are refused.
    if (!Expect(text, pos, 'Z') || pos != text.size())
        return std::nullopt;
    // The month is tested before DaysInMonth uses it. A leap second, 60, is refused.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23 ||
        c.minute > 59 || c.second > 59)
        return std::nullopt;
    return DateTimeFromCalendar(c, true);
}

}  // namespace engine
