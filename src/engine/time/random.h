#pragma once
// The game's one seeded random source. Its own generator (xoshiro128**) and its own conversions make the same seed
// give the same numbers on every platform and standard library; nothing here uses std distributions or
// trigonometry from the maths library.

#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt32();

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between the two, both included; the order of the bounds does not matter.
    float Range(float min, float max);
    // Uniform in [min, max): `max` itself never comes, unless it equals `min`, which is returned. With max < min the
    // draw is from (max, min].
    int Range(int min, int max);

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    // Uniform in [0, n) without bias; n > 0.
    std::uint32_t Below(std::uint32_t n);

    std::uint32_t state_[4] = {};
};

}  // namespace engine
