#pragma once
// Colour channels as the bytes that vertices and pixels store: clamped to 0..1 and rounded to the nearest of 0..255.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

inline std::uint8_t ColorByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Red, green, blue and alpha into four bytes in that order.
inline void PackColor(Color c, std::uint8_t out[4]) {
    out[0] = ColorByte(c.r);
    out[1] = ColorByte(c.g);
    out[2] = ColorByte(c.b);
    out[3] = ColorByte(c.a);
}

}  // namespace engine
