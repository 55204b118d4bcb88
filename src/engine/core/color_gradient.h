#pragma once
// A colour that changes along 0..1, given by keys; used for colour over a particle's life.
//
// Promise: between keys the colour is interpolated linearly; outside them it holds the nearest key; a gradient
// without keys is white.

#include <vector>

#include "engine/core/geometry.h"

namespace engine {

struct GradientKey {
    float time = 0;
    Color color;
    bool operator==(const GradientKey&) const = default;
};

class ColorGradient {
public:
    ColorGradient() = default;
    explicit ColorGradient(std::vector<GradientKey> keys);

    Color Evaluate(float t) const;
    const std::vector<GradientKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    bool operator==(const ColorGradient&) const = default;

private:
    std::vector<GradientKey> keys_;  // sorted by time
};

// Inline: called per particle and per tween step, and a call passes a colour through memory in halves, which stalls
// on reading it back whole.
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

inline Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
