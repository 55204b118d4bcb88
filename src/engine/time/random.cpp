/*
 * Draws from one four-word state: Seed fills it, NextUInt32 steps it, and the other methods
 * convert its output. Because they share that stream, adding, removing or reordering calls changes
 * the results that follow for the same seed.
 */
#include "engine/time/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // The parameter is a by-value copy that SplitMix64 advances, so the two calls give different
    // halves of the state.
    std::uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would only ever give zeros.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = 1;
}

std::uint32_t Random::NextUInt32() {
    std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits fit a float exactly, and a correctly rounded division reaches 1 exactly.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float v = Value();
    float r = (1.0f - v) * min + v * max;
    // Rounding in the blend can step just past a bound. The bounds are sorted because clamp needs
    // the lower one first.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

std::uint32_t Random::Below(std::uint32_t n) {
    // Lemire's multiply-and-reject.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
        // This is 2^32 mod n, the count of surplus low values. For n = 6 it is 4, so low values 0
        // to 3 are drawn again and each result keeps an equal share.
        std::uint32_t threshold = (0U - n) % n;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int min, int max) {
    // The span of two ints can exceed an int, hence 64 bits. Min 5 and max 2 give span -3, and
    // Below(3) then leads to 5, 4 or 3. Equal bounds return without using a draw.
    std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span == 0)
        return min;
    if (span > 0)
        return static_cast<int>(min + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
    return static_cast<int>(min - static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(-span))));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.x * p.x + p.y * p.y <= 1.0f)
            return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Braces fix the order of the three draws from left to right; with parentheses it would be
        // unspecified, and one seed could give different points on different compilers.
        Vec3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f)
            return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points too near the centre have no reliable direction.
        if (lengthSquared > 1e-6f)
            return p / std::sqrt(lengthSquared);
    }
}

}  // namespace engine
