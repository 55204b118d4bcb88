/*
 * Computes eased progress from an ease kind and its shape parameters, and maps eases to and from
 * their names. EvaluateEase picks a formula in one switch; most kinds are written once as an "in"
 * or "out" shape, and the counterpart comes from mirroring it as 1 - f(1 - t) or from joining two
 * halves with InOut. The name functions share a single table, so parsing, printing and field
 * binding agree. Nothing here keeps state between calls.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Since n is d squared, each piece meets its neighbour at exactly 1. At t = 0.5 the second hop
// applies: t becomes about -0.04545, and n * t * t + 0.75 gives 0.765625.
float OutBounce(float t) {
    // Four parabolic hops of shrinking height, the last landing at 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period) {
    // Out-elastic: a decaying sine around 1.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    // An amplitude below 1 would put 1 / a outside the domain of asin.
    float a = std::max(amplitude, 1.0f);
    float p = period > 0 ? period : 0.3f;
    // The phase shift makes a * sin equal -1 at t = 0, so the curve leaves from 0 without a jump.
    // With a = 1 it is a quarter of the period.
    float s = p / (2 * kPi) * std::asin(1 / a);
    // At t = 1 the decaying term can still be as large as a / 1024, which is why the ends are
    // returned exactly above.
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// A triangular wave with `peaks` visits of 1 and the troughs between them at 0; it ends at 1.
float FlashWave(float t, float overshoot) {
    // The default overshoot of 1.70158 rounds to 2 peaks, hence 3 segments: up, down, up. At t =
    // 0.5, s is 1.5 and k is 1, a falling segment, so the result is 0.5.
    int peaks = std::max(1, static_cast<int>(std::lround(overshoot)));
    int segments = 2 * peaks - 1;
    float s = t * static_cast<float>(segments);
    // The cap keeps t = 1 in the last rising segment, where f is 1.
    int k = std::min(static_cast<int>(s), segments - 1);
    float f = s - static_cast<float>(k);
    return k % 2 == 0 ? f : 1 - f;
}

template <class F>
float InOut(float t, F in) {
    // The second half is the first one turned about (0.5, 0.5). The halves meet only if in(1) is
    // 1. With a quadratic, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float EvaluateEase(const EaseSpec& ease, float t) {
    const float s = ease.overshoot;
    // Negative while x is below s / (s + 1), which is the pull backwards; with s = 1.70158, x =
    // 0.5 gives about -0.088. At x = 1 it is 1 for any s.
    auto backIn = [s](float x) { return x * x * ((s + 1) * x - s); };
    auto power = [](float x, int n) {
        float r = 1;
        for (int i = 0; i < n; ++i)
            r *= x;
        return r;
    };
    // The power alone would give 2^-10, about 0.001, at x = 0, so the start is set to an exact 0.
    auto expoIn = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    // The max keeps the square root real if x lands slightly beyond 1.
    auto circIn = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    switch (ease.kind) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOut(t, [&](float x) { return power(x, 2); });
        case Ease::InCubic:
            return power(t, 3);
        case Ease::OutCubic:
            return 1 - power(1 - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [&](float x) { return power(x, 3); });
        case Ease::InQuart:
            return power(t, 4);
        case Ease::OutQuart:
            return 1 - power(1 - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [&](float x) { return power(x, 4); });
        case Ease::InQuint:
            return power(t, 5);
        case Ease::OutQuint:
            return 1 - power(1 - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [&](float x) { return power(x, 5); });
        case Ease::InExpo:
            return t >= 1 ? 1.0f : expoIn(t);
        case Ease::OutExpo:
            // The formula reaches only about 0.999 at t = 1, so the end is returned explicitly.
            return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t <= 0 ? 0.0f : t >= 1 ? 1.0f : InOut(t, expoIn);
        case Ease::InCirc:
            return circIn(t);
        case Ease::OutCirc:
            return 1 - circIn(1 - t);
        case Ease::InOutCirc:
            return InOut(t, circIn);
        case Ease::InElastic:
            return 1 - Elastic(1 - t, ease.overshoot, ease.period);
        case Ease::OutElastic:
            return Elastic(t, ease.overshoot, ease.period);
        case Ease::InOutElastic:
            return InOut(t, [&](float x) { return 1 - Elastic(1 - x, ease.overshoot, ease.period); });
        case Ease::InBack:
            return backIn(t);
        case Ease::OutBack:
            return 1 - backIn(1 - t);
        case Ease::InOutBack:
            return InOut(t, backIn);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
        case Ease::Flash:
            return FlashWave(t, s);
        // The flashes grow towards the end value.
        case Ease::InFlash:
            return FlashWave(t, s) * t;
        // The flashes settle on the end value.
        case Ease::OutFlash:
            return 1 - (1 - FlashWave(t, s)) * (1 - t);
        case Ease::InOutFlash:
            return t < 0.5f ? FlashWave(2 * t, s) * t : 0.5f + 0.5f * (1 - (1 - FlashWave(2 * t - 1, s)) * (2 - 2 * t));
        case Ease::ByCurve:
            // A spec made from the bare ByCurve kind carries no curve and moves linearly.
            return ease.curve ? ease.curve->Evaluate(t) : t;
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return t;
}

float EvaluateEase(Ease ease, float t) {
    return EvaluateEase(EaseSpec(ease), t);
}

namespace {
// ByCurve must stay last, because EnumNames leaves out the final entry by position. A new ease
// needs a row and a higher count; a count raised without a row would add an entry with an empty
// name.
constexpr std::array<std::pair<Ease, std::string_view>, 36> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
    {Ease::ByCurve, "ByCurve"},
}};
}  // namespace

// The match is exact, including case. Unlike the list from EnumNames, it accepts "ByCurve".
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [ease, text] : kNames)
        if (text == name)
            return ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, text] : kNames)
        if (value == ease)
            return text;
    return {};
}

// The parameter only selects the overload. The array is static, so the returned span stays valid
// after the call.
std::span<const EnumName> EnumNames(Ease) {
    static const auto names = [] {
        std::array<EnumName, kNames.size() - 1> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = {kNames[i].second, static_cast<int>(kNames[i].first)};
        return out;
    }();
    return names;
}

}  // namespace engine
