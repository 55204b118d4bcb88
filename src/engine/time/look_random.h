#pragma once
// The small random source of looks and sounds (xorshift32): particles, tween shakes and synthesised noise. The same
// seed gives the same numbers on every platform. Not for gameplay, which draws from Random.

#include <cmath>
#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

class LookRandom {
public:
    explicit LookRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed) { state_ = seed != 0 ? seed : 0x9E3779B9u; }

    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Value(); }
    // A point in the unit ball, by rejection.
    Vec3 InsideUnitSphere() {
        for (;;) {
            Vec3 p(Range(-1, 1), Range(-1, 1), Range(-1, 1));
            if (glm::dot(p, p) <= 1)
                return p;
        }
    }
    Vec3 OnUnitSphere() {
        for (;;) {
            Vec3 p = InsideUnitSphere();
            float len2 = glm::dot(p, p);
            if (len2 > 1e-4f)
                return p / std::sqrt(len2);
        }
    }

private:
    std::uint32_t state_ = 1;
};

}  // namespace engine
