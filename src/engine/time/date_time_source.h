#pragma once
// Where "now" comes from: the system's wall clock, or a simulated calendar that a headless run starts at a fixed
// universal date and moves forward with its simulated frames, so that two runs see the same dates.

#include <filesystem>
#include <string>

#include "engine/core/date_time.h"

namespace engine {

class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual DateTime UtcNow() const = 0;
    // Wall-clock time of the local zone, marked local (utc false).
    virtual DateTime LocalNow() const = 0;
};

class SystemDateTimeSource final : public DateTimeSource {
public:
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
};

class SimulatedDateTimeSource final : public DateTimeSource {
public:
    // `localOffsetSeconds` is the fixed distance of the simulated local zone from universal time.
    explicit SimulatedDateTimeSource(DateTime startUtc, int localOffsetSeconds = 0);

    // Reads the start from a text file holding one ISO 8601 universal time such as "2026-01-01T00:00:00Z";
    // throws std::runtime_error naming the file and what was expected.
    static SimulatedDateTimeSource FromFile(const std::filesystem::path& file, int localOffsetSeconds = 0);

    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
    // Moves time on; the headless driver calls it with each simulated frame's delta. Negative steps are ignored.
    void Advance(double seconds);

private:
    // The elapsed time is summed as seconds, so frame steps that are not whole ticks do not drift.
    DateTime start_;
    double elapsed_ = 0;
    int localOffsetSeconds_;
};

}  // namespace engine
