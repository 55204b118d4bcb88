/*
 * Checks two sources of UTC and local time: a simulated one, which reads its start from a text
 * file and is advanced by hand, and the system clock, which can only be held to plausible bounds.
 */
#include "engine/time/date_time_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/time/calendar.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id keeps parallel runs off each other's files. The temporary stream closes at the
// end of its statement, so the text is on disk before the path is returned; the caller removes the
// file.
fs::path WriteTemp(const std::string& name, const std::string& text) {
    fs::path path = fs::temp_directory_path() / (name + std::to_string(::getpid()));
    std::ofstream(path) << text;
    return path;
}

TEST(SimulatedDateTime, StartsFromFileAndAdvancesWithoutDrift) {
    fs::path file = WriteTemp("flagstead_start_", "2026-01-01T00:00:00Z\n");
    auto source = SimulatedDateTimeSource::FromFile(file, 3600);
    fs::remove(file);
    EXPECT_EQ(FormatIso8601Utc(source.UtcNow()), "2026-01-01T00:00:00Z");

    // An hour of 60 Hz frames, whose delta is not a whole number of ticks.
    for (int i = 0; i < 60 * 3600; ++i)
        source.Advance(1.0 / 60.0);
    // One frame is 166,666.67 ticks. Dropping the fraction each time would lose 144,000 ticks over
    // 216,000 frames, or 14.4 ms, and the text would no longer end on the full hour.
    EXPECT_EQ(FormatIso8601Utc(source.UtcNow()), "2026-01-01T01:00:00Z");
    DateTime local = source.LocalNow();
    EXPECT_FALSE(local.utc);
    EXPECT_EQ(local.SecondsSince(source.UtcNow()), 3600.0);

    // A negative step is ignored, so simulated time does not run backwards.
    source.Advance(-10);
    EXPECT_EQ(FormatIso8601Utc(source.UtcNow()), "2026-01-01T01:00:00Z");
}

TEST(SimulatedDateTime, FileErrorsNameTheFileAndTheForm) {
    fs::path file = WriteTemp("flagstead_bad_start_", "yesterday");
    try {
        SimulatedDateTimeSource::FromFile(file);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("yesterday"), std::string::npos);
    }
    fs::remove(file);
    // The file is gone by now, so this covers the missing file rather than the unreadable text.
    EXPECT_THROW(SimulatedDateTimeSource::FromFile(file), std::runtime_error);
}

TEST(SystemDateTime, LocalAndUniversalAgreeWithinAZoneOffset) {
    SystemDateTimeSource source;
    DateTime utc = source.UtcNow();
    DateTime local = source.LocalNow();
    EXPECT_TRUE(utc.utc);
    EXPECT_FALSE(local.utc);
    // Zones reach 14 hours from UTC; the extra hour absorbs the moment between the two readings.
    EXPECT_LE(std::abs(local.SecondsSince(utc)), 15 * 3600.0);
    EXPECT_GT(utc.ToUnixSeconds(), 1.7e9);
}

}  // namespace
}  // namespace engine
