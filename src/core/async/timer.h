#pragma once
// A wall-clock timer: working until a moment in universal time that lies `duration` after it was started.
// It reads the date-time source it is given, not the frame clock, so pausing the game or a time scale of 0 does not
// hold it back, and a change of the device clock moves its end with it.

#include <chrono>

#include "engine/core/date_time.h"
#include "engine/time/date_time_source.h"

namespace Tolvan::Common {

using TimeSpan = std::chrono::duration<double>;

class Timer {
public:
    // The clock must outlive the timer.
    Timer(const engine::DateTimeSource& clock, TimeSpan duration);

    // Starts again: working from now until now + duration.
    void Initialize(TimeSpan duration);

    // True while now is earlier than the end; a duration of 0 or less is never working.
    bool IsWorking() const;
    TimeSpan duration() const { return duration_; }

private:
    const engine::DateTimeSource* clock_;
    engine::DateTime threshold_;
    TimeSpan duration_{};
};

}  // namespace Tolvan::Common
