/*
 * Sorts the keys once at construction, so that Evaluate can clamp at both ends and walk to the
 * pair around t.
 */
#include "engine/core/color_gradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty())
        return Color{};
    if (t <= keys_.front().time)
        return keys_.front().color;
    if (t >= keys_.back().time)
        return keys_.back().color;
    // The end checks leave t between the first and last times, so the walk stops at the last key
    // at the latest.
    std::size_t b = 1;
    while (keys_[b].time < t)
        ++b;
    const GradientKey& lo = keys_[b - 1];
    const GradientKey& hi = keys_[b];
    float span = hi.time - lo.time;
    return Lerp(lo.color, hi.color, span > 0 ? (t - lo.time) / span : 1.0f);
}

}  // namespace engine
