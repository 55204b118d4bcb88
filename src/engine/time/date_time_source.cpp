/*
 * Supplies the current date from the system clock or from a simulated one that stands still until
 * Advance is called. Both build local time from a universal instant plus an offset: the system
 * source asks the platform for the offset in force at that instant, the simulated one uses a fixed
 * number of seconds. FromFile checks a start date before it builds a simulated source.
 */
#include "engine/time/date_time_source.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/time/calendar.h"

namespace engine {
namespace {

DateTime SystemUtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return {DateTime::kUnixEpochTicks + ticks.count(), true};
}

// The local zone's offset from universal time at the given instant, daylight saving included.
long LocalOffsetSeconds(const DateTime& utc) {
    std::time_t seconds = static_cast<std::time_t>((utc.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

}  // namespace

DateTime SystemDateTimeSource::UtcNow() const {
    return SystemUtcNow();
}

DateTime SystemDateTimeSource::LocalNow() const {
    // One reading serves both the time and its offset, so the two cannot fall on different sides
    // of a daylight saving change.
    DateTime utc = SystemUtcNow();
    return {utc.ticks + LocalOffsetSeconds(utc) * DateTime::kTicksPerSecond, false};
}

SimulatedDateTimeSource::SimulatedDateTimeSource(DateTime startUtc, int localOffsetSeconds)
    : start_{startUtc.ticks, true}, localOffsetSeconds_(localOffsetSeconds) {}

SimulatedDateTimeSource SimulatedDateTimeSource::FromFile(const std::filesystem::path& file, int localOffsetSeconds) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(fmt::format("{}: cannot read the start date of the simulated clock", file.string()));
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    // Text of only whitespace has no first character to keep, and substr would throw out_of_range
    // on npos.
    std::string trimmed = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    auto start = ParseIso8601Utc(trimmed);
    if (!start)
        throw std::runtime_error(fmt::format(
            "{}: expected one universal time such as 2026-01-01T00:00:00Z, found \"{}\"", file.string(), trimmed));
    return SimulatedDateTimeSource(*start, localOffsetSeconds);
}

DateTime SimulatedDateTimeSource::UtcNow() const {
    // Rounding is done once on the whole sum: 60 steps of 1/60 s give 10,000,000 ticks, while
    // rounding each step to 166,667 would give 10,000,020.
    return {start_.ticks + std::llround(elapsed_ * DateTime::kTicksPerSecond), true};
}

DateTime SimulatedDateTimeSource::LocalNow() const {
    return {UtcNow().ticks + localOffsetSeconds_ * DateTime::kTicksPerSecond, false};
}

void SimulatedDateTimeSource::Advance(double seconds) {
    // The test also drops a NaN step, which would otherwise stay in the sum for good.
    if (seconds > 0)
        elapsed_ += seconds;
}

}  // namespace engine
