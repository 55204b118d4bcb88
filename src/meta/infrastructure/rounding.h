#pragma once
// The village rounds its rewards to the nearest whole number with halves to the even one (361.5 gives 362,
// 364.5 gives 364). A value beyond the range of int is held at its end, since converting it would be undefined.

#include <cmath>
#include <limits>

namespace meta {

inline int RoundHalfToEven(double value) {
    if (std::isnan(value))
        return 0;
    const double below = std::floor(value);
    const double fraction = value - below;
    const double rounded = fraction < 0.5               ? below
                           : fraction > 0.5             ? below + 1
                           : std::fmod(below, 2.0) == 0 ? below
                                                        : below + 1;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// Truncation toward zero, held inside the range of int the same way.
inline int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace meta
