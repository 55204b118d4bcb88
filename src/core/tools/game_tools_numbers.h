#pragma once
// Whole numbers from floating ones, the way the game's events and rewards have always counted them.

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/date_time.h"

namespace GameTools {

// Cut toward zero; not-a-number gives 0, and a value outside the range of int gives the lowest int, as a
// processor's own conversion leaves it.
inline int TruncateOrLowest(float value) {
    if (std::isnan(value))
        return 0;
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX)))
        return INT_MIN;
    return static_cast<int>(value);
}

// The whole seconds from `start` to `now`, cut toward zero and held at the ends of int's range rather than wrapped.
inline int WholeSecondsBetween(const engine::DateTime& start, const engine::DateTime& now) {
    const double seconds = std::trunc(now.SecondsSince(start));
    return static_cast<int>(std::clamp(seconds, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace GameTools
