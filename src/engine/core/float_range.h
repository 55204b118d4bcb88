#pragma once
// A span of values to pick from, as the particle and feedback settings give them.

#include <random>

namespace engine {

struct FloatRange {
    float min = 0;
    float max = 0;
    bool operator==(const FloatRange&) const = default;
    // A value drawn evenly from the span; `min` when the span is empty or reversed.
    float Draw(std::minstd_rand& random) const;
};

}  // namespace engine
