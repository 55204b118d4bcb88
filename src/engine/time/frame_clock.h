#pragma once
// The game's frame clock: scaled and unscaled time since start, the frame deltas and the frame count.
//
// Promise: each BeginFrame advances the frame count by one and the unscaled time by the delta it is given. The scaled
// time advances by that delta times the time scale, so at time scale 0 frames go on, unscaled time runs and game
// time stands still. Values read during a frame are those of its start.

#include <cstdint>

namespace engine {

class FrameClock {
public:
    // Starts the next frame, `unscaledDelta` real (or simulated) seconds after the previous one. A negative delta
    // counts as 0.
    void BeginFrame(double unscaledDelta);

    // 1 at start; 0 stops game time. Negative values are taken as 0. Takes effect from the next frame's delta.
    void SetTimeScale(float scale);
    float timeScale() const { return timeScale_; }

    // Scaled seconds: the game clock that deadlines and timers use.
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    // Seconds of frames regardless of the time scale.
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Frames begun so far; 0 before the first.
    std::int64_t frameCount() const { return frameCount_; }

private:
    float timeScale_ = 1.0f;
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
