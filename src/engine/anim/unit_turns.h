#pragma once
// A few turns made unit side by side, one component to a row, so that the loop over them runs in the processor's
// vector lanes.
//
// Each lane works the same sums, square root and division that glm::normalize works for one quaternion, in the same
// order; all of them are exactly rounded in every lane, and the build fuses no multiply with an add, so a turn comes
// out with the very bits it would alone.

#include <cstddef>

#include "engine/core/geometry.h"

namespace engine {

struct UnitTurns {
    static constexpr std::size_t kCount = 8;

    void Set(std::size_t lane, const Quat& turn) {
        w[lane] = turn.w;
        x[lane] = turn.x;
        y[lane] = turn.y;
        z[lane] = turn.z;
    }
    Quat At(std::size_t lane) const { return Quat(w[lane], x[lane], y[lane], z[lane]); }
    // Every lane made unit; a turn of no length becomes no turn at all, as glm makes it.
    void Normalize();

    alignas(32) float w[kCount]{};
    alignas(32) float x[kCount]{};
    alignas(32) float y[kCount]{};
    alignas(32) float z[kCount]{};
};

}  // namespace engine
