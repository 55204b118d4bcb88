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

Color Multiply(Color a, Color b);
Color Lerp(Color a, Color b, float t);

}  // namespace engine
