#include "core/async/timer.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolvan::Common {

namespace {

// The end as ticks, kept inside the tick range: an endless wait is asked for with a huge duration, and that must not
// wrap around into the past.
std::int64_t EndTicks(std::int64_t start, TimeSpan duration) {
    double seconds = duration.count();
    if (!(seconds > 0))  // also NaN
        return start;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    double ticks = seconds * static_cast<double>(engine::DateTime::kTicksPerSecond);
    if (ticks >= static_cast<double>(kMax - start))
        return kMax;
    return start + static_cast<std::int64_t>(ticks);
}

}  // namespace

Timer::Timer(const engine::DateTimeSource& clock, TimeSpan duration) : clock_(&clock) {
    Initialize(duration);
}

void Timer::Initialize(TimeSpan duration) {
    duration_ = duration;
    engine::DateTime now = clock_->UtcNow();
    threshold_ = {EndTicks(now.ticks, duration), true};
}

bool Timer::IsWorking() const {
    return clock_->UtcNow() < threshold_;
}

}  // namespace Tolvan::Common
