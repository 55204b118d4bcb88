#pragma once
// Easing: maps a tween's linear progress in [0, 1] to the progress of its value.
//
// Promise: every ease starts at 0 and ends at 1 (back and elastic overshoot in between; a curve ease returns what the
// curve holds). Eases are named in configs by their enum names ("OutQuad", "InFlash"); ParseEase reads them.

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/curve.h"
#include "engine/scene/field_binder.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    // Follows an engine::Curve over time 0..1; see EaseSpec::curve.
    ByCurve,
};

// An ease with its shape parameters. overshoot is the back ease's overshoot, the elastic ease's amplitude and the
// flash eases' number of flashes; period is the elastic ease's period.
struct EaseSpec {
    Ease kind = Ease::OutQuad;
    float overshoot = 1.70158f;
    float period = 0.3f;
    std::shared_ptr<const Curve> curve;  // shared so that copying a spec never copies keys

    EaseSpec() = default;
    EaseSpec(Ease k) : kind(k) {}  // NOLINT(google-explicit-constructor)
    EaseSpec(Ease k, float overshootOrAmplitude, float periodValue = 0.3f)
        : kind(k), overshoot(overshootOrAmplitude), period(periodValue) {}
    explicit EaseSpec(Curve c) : kind(Ease::ByCurve), curve(std::make_shared<const Curve>(std::move(c))) {}
};

// The eased progress for linear progress t in [0, 1].
float EvaluateEase(const EaseSpec& ease, float t);
float EvaluateEase(Ease ease, float t);

// The ease named as in the enum ("Linear", "OutBack", ...); empty for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

// The names scene data and configs bind an ease field by: every ease but ByCurve, which needs a curve a name cannot
// give.
std::span<const EnumName> EnumNames(Ease);

}  // namespace engine
