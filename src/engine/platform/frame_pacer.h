#pragma once
// Holds the frame loop to a target frame rate by sleeping until the next frame is due. A loop that falls behind by
// more than a frame starts afresh from now instead of racing to catch up.

#include "engine/time/real_clock.h"

namespace engine {

class FramePacer {
public:
    explicit FramePacer(const RealClock& clock) : clock_(clock) {}

    // Frames a second; 0 or less runs as fast as the loop can.
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return framesPerSecond_; }

    // Sleeps until the next frame is due.
    void WaitForNextFrame();
    // The scheduling step alone: how long to wait at `now`, with the next frame booked.
    double Schedule(double now);

private:
    const RealClock& clock_;
    int framesPerSecond_ = 60;
    double next_ = -1;
};

}  // namespace engine
