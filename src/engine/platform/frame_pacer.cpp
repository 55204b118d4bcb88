/*
 * Books frames one period apart on the clock, not from when each sleep ended, so small oversleeps
 * do not add up.
 */
#include "engine/platform/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine {

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    framesPerSecond_ = framesPerSecond;
    // Negative means nothing is booked, so the next frame runs at once and starts the new rhythm.
    next_ = -1;
}

double FramePacer::Schedule(double now) {
    if (framesPerSecond_ <= 0)
        return 0;
    double period = 1.0 / framesPerSecond_;
    // At 50 frames a second the period is 20 ms: a frame 15 ms late waits 0 and keeps the rhythm,
    // one 25 ms late books afresh from now.
    if (next_ < 0 || now - next_ > period) {
        next_ = now + period;
        return 0;
    }
    double wait = next_ > now ? next_ - now : 0;
    next_ += period;
    return wait;
}

void FramePacer::WaitForNextFrame() {
    double wait = Schedule(clock_.Seconds());
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
