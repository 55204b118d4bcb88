/*
 * Draws from the range, advancing the caller's generator only when max exceeds min.
 */
#include "engine/core/float_range.h"

namespace engine {

float FloatRange::Draw(std::minstd_rand& random) const {
    if (max <= min)
        return min;
    return std::uniform_real_distribution<float>(min, max)(random);
}

}  // namespace engine
