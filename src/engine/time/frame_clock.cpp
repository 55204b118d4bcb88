/*
 * Turns each frame delta into paired scaled and unscaled times; the totals add up the double
 * values, not the rounded float deltas that callers read.
 */
#include "engine/time/frame_clock.h"

#include <algorithm>

namespace engine {

void FrameClock::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.0);
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    unscaledTime_ += unscaledDelta;
    double scaled = unscaledDelta * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
}

void FrameClock::SetTimeScale(float scale) {
    timeScale_ = std::max(scale, 0.0f);
}

}  // namespace engine
