/*
 * Measures a clip in two passes: one over every sample for peak, clipping and loudness, one over
 * both ends for the usual step near the loop's seam, against which seamDiscontinuity then holds
 * the seam's own step.
 */
#include "engine/audio/sound_measure.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SoundMeasure::seamDiscontinuity() const {
    // A floor keeps a seam between two near-silent ends from reading as a click.
    return seamStep / std::max(stepsNearSeam, 1e-3f);
}

SoundMeasure MeasureSound(std::span<const float> samples, int sampleRate) {
    SoundMeasure measure;
    if (samples.empty())
        return measure;
    double sumOfSquares = 0;
    for (float sample : samples) {
        float magnitude = std::abs(sample);
        measure.peak = std::max(measure.peak, magnitude);
        measure.clipped += magnitude >= 1.0f ? 1 : 0;
        sumOfSquares += static_cast<double>(sample) * sample;
    }
    measure.rms = static_cast<float>(std::sqrt(sumOfSquares / static_cast<double>(samples.size())));

    std::size_t n = samples.size();
    measure.seamStep = std::abs(samples.front() - samples.back());
    // 10 ms, or 441 samples at 44100, but at most half the clip, so that head and tail do not
    // overlap. With a window of 0 or 1 there are no steps to average and stepsNearSeam stays 0.
    std::size_t window = std::min<std::size_t>(static_cast<std::size_t>(sampleRate / 100), n / 2);
    double sumOfSteps = 0;
    for (std::size_t i = 1; i < window; ++i) {
        // The head walks inwards from the first sample and the tail from the last: i = 1 takes
        // samples 1 and 0, and n - 1 and n - 2.
        double head = samples[i] - samples[i - 1], tail = samples[n - i] - samples[n - i - 1];
        sumOfSteps += head * head + tail * tail;
    }
    if (window > 1)
        measure.stepsNearSeam = static_cast<float>(std::sqrt(sumOfSteps / (2.0 * static_cast<double>(window - 1))));
    return measure;
}

}  // namespace engine
