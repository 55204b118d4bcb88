#include "engine/anim/unit_turns.h"

#include <cmath>

namespace engine {

// Built without errno and without trapping for its arithmetic (see the engine's build file): neither changes a
// result's bits, and with either the compilers keep the loop out of the vector lanes. Clang's cost model also leaves
// it scalar for the oldest vector set unless told.
void UnitTurns::Normalize() {
#if defined(__clang__)
#pragma clang loop vectorize(enable)
#endif
    for (std::size_t i = 0; i < kCount; ++i) {
        const float length = std::sqrt((w[i] * w[i] + x[i] * x[i]) + (y[i] * y[i] + z[i] * z[i]));
        const bool none = length <= 0.0f;  // false for a length that is not a number, which stays one
        const float inverse = 1.0f / length;
        w[i] = none ? 1.0f : w[i] * inverse;
        x[i] = none ? 0.0f : x[i] * inverse;
        y[i] = none ? 0.0f : y[i] * inverse;
        z[i] = none ? 0.0f : z[i] * inverse;
    }
}

}  // namespace engine
