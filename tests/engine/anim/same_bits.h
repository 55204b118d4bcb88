#pragma once
// Posed turns are compared to the bit: a last bit moved shifts a part on the screen.

#include <cstring>

#include "engine/core/geometry.h"

inline bool SameBits(const engine::Quat& a, const engine::Quat& b) {
    return std::memcmp(&a, &b, sizeof(engine::Quat)) == 0;
}
