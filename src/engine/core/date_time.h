#pragma once
// A calendar instant as 100-nanosecond ticks since 0001-01-01 00:00, marked local or universal.
// Saved records write instants as text or tick counts, so the representation is fixed here.

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    std::int64_t ticks = 0;
    bool utc = true;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks between 0001-01-01 and the Unix epoch.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static DateTime FromUnixSeconds(double seconds, bool utc = true) {
        return {kUnixEpochTicks + static_cast<std::int64_t>(seconds * kTicksPerSecond), utc};
    }
    double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond; }
    DateTime AddSeconds(double seconds) const {
        return {ticks + static_cast<std::int64_t>(seconds * kTicksPerSecond), utc};
    }
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
};

}  // namespace engine
