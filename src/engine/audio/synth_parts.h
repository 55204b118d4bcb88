#pragma once
// The synthesiser's building blocks: band-limited oscillators and a resonant filter. Internal to the audio layer.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/sound_description.h"
#include "engine/time/look_random.h"

namespace engine {

// One waveform, advanced a sample at a time by a phase step (frequency / sample rate).
class Oscillator {
public:
    Oscillator(Waveform wave, float duty, std::uint32_t seed) : wave_(wave), duty_(duty), random_(seed | 1u) {
        from_ = 0;
        to_ = Random();
    }

    float Next(double step) {
        double p = phase_;
        float value = 0;
        switch (wave_) {
            case Waveform::Sine:
                value = static_cast<float>(std::sin(2 * std::numbers::pi * p));
                break;
            case Waveform::Square: {
                // A pulse narrower than half spends longer low than high; lifting it by that difference keeps it
                // centred on zero, so a thin pulse carries no offset into the mix.
                double falling = p + 1 - duty_;
                value = static_cast<float>((p < duty_ ? 1.0 : -1.0) + Blep(p, step) -
                                           Blep(falling - std::floor(falling), step) + (1.0 - 2.0 * duty_));
                break;
            }
            case Waveform::Saw:
                value = static_cast<float>(2 * p - 1 - Blep(p, step));
                break;
            case Waveform::Triangle: {
                double shifted = p + 0.25;
                value = static_cast<float>(1 - 4 * std::abs(shifted - std::floor(shifted) - 0.5));
                break;
            }
            case Waveform::Noise:
                // Without a pitch, white noise; with one, random steps at that rate, smoothed between.
                if (step <= 0)
                    return Random();
                value = static_cast<float>(from_ + (to_ - from_) * p);
                break;
        }
        phase_ += step;
        if (phase_ >= 1) {
            phase_ -= std::floor(phase_);
            from_ = to_;
            to_ = Random();
        }
        return value;
    }

private:
    // Smooths the jump of a square or saw edge so high notes do not alias into a harsh buzz.
    static double Blep(double t, double step) {
        if (step <= 0)
            return 0;
        if (t < step) {
            t /= step;
            return t + t - t * t - 1;
        }
        if (t > 1 - step) {
            t = (t - 1) / step;
            return t * t + t + t + 1;
        }
        return 0;
    }

    float Random() { return static_cast<float>(random_.Next()) / 2147483648.0f - 1.0f; }

    Waveform wave_;
    double duty_;
    double phase_ = 0;
    LookRandom random_;
    float from_, to_;
};

// A two-pole filter (the usual cookbook forms) whose cutoff may change between samples.
class Biquad {
public:
    // `cutoff` as a share of the sample rate.
    void Set(FilterKind kind, double cutoff, double q) {
        double w = 2 * std::numbers::pi * std::clamp(cutoff, 1e-4, 0.45);
        double cosw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case FilterKind::LowPass:
                b0 = b2 = (1 - cosw) / 2;
                b1 = 1 - cosw;
                break;
            case FilterKind::HighPass:
                b0 = b2 = (1 + cosw) / 2;
                b1 = -(1 + cosw);
                break;
            case FilterKind::BandPass:
                b0 = alpha;
                b2 = -alpha;
                break;
            case FilterKind::None:
                b0_ = 1;
                b1_ = b2_ = a1_ = a2_ = 0;
                return;
        }
        double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }

    float Process(float x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace engine
