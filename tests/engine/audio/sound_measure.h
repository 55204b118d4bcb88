#pragma once
// Measurements of rendered sound, for the tests that hold sounds to their loudness and their loops to a clean seam.

#include <cstddef>
#include <span>

#include "engine/audio/sample_rate.h"

namespace engine {

struct SoundMeasure {
    float peak = 0;           // largest absolute sample
    float rms = 0;            // root mean square over the whole clip
    std::size_t clipped = 0;  // samples at or above full scale (1.0)
    // The step from the last sample back to the first, as a loop plays it.
    float seamStep = 0;
    // The typical (root mean square) step between neighbouring samples within 10 ms on either side of the seam.
    float stepsNearSeam = 0;

    // How much sharper the seam is than the sound around it: below about 1.5 for a clean loop (a sine at its
    // steepest reads 1.41), far above for a click.
    float seamDiscontinuity() const;
};

SoundMeasure MeasureSound(std::span<const float> samples, int sampleRate = kSampleRate);

}  // namespace engine
