#pragma once
// Builders for the shaped tweens over getter and setter functions, so any layer can plug its values in: UI anchored
// positions and fills, render colours and fades, or anything else with a value to move.
//
// Each returns a playing tween with the ease it is given; chain other settings on the handle as usual.

#include <vector>

#include "engine/tween/motion_drivers.h"
#include "engine/tween/tween_manager.h"

namespace engine::tweens {

inline Tween MoveAxis(TweenManager& manager, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, int axis, float end,
                      float duration, const EaseSpec& ease) {
    return manager.Create<AxisDriver>(duration, ease, std::move(getter), std::move(setter), axis, end);
}

// A UI element's anchored position, through the UI layer's getter and setter.
inline Tween MoveAnchored(TweenManager& manager, TweenGetter<Vec2> getter, TweenSetter<Vec2> setter, Vec2 end,
                          float duration, const EaseSpec& ease) {
    return manager.To<Vec2>(std::move(getter), std::move(setter), end, duration, ease);
}

inline Tween Rotate(TweenManager& manager, TweenGetter<Quat> getter, TweenSetter<Quat> setter, Vec3 endDegrees,
                    float duration, const EaseSpec& ease, RotateMode mode = RotateMode::Shortest) {
    return manager.Create<RotateDriver>(duration, ease, std::move(getter), std::move(setter), endDegrees, mode);
}

inline Tween Jump(TweenManager& manager, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 end, float power,
                  int jumps, float duration, const EaseSpec& ease) {
    return manager.Create<JumpDriver>(duration, ease, std::move(getter), std::move(setter), end, power, jumps);
}

inline Tween Jump(TweenManager& manager, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, TweenGetter<Vec3> follow,
                  float power, int jumps, float duration, const EaseSpec& ease) {
    return manager.Create<JumpDriver>(duration, ease, std::move(getter), std::move(setter), std::move(follow), power,
                                      jumps);
}

inline Tween Punch(TweenManager& manager, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 punch,
                   float duration, const EaseSpec& ease, int vibrato = 10, float elasticity = 1) {
    return manager.Create<PunchDriver>(duration, ease, std::move(getter), std::move(setter), punch, vibrato,
                                       elasticity);
}

inline Tween Shake(TweenManager& manager, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, float duration,
                   const EaseSpec& ease, Vec3 strength, int vibrato = 10) {
    return manager.Create<ShakeDriver>(duration, ease, std::move(getter), std::move(setter), strength, vibrato,
                                       manager.NextRandom());
}

// Through `points` on a Catmull-Rom curve; with an orientation setter and lookAhead > 0 (a fraction of the path)
// the object faces along the path.
inline Tween Path(TweenManager& manager, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, std::vector<Vec3> points,
                  float duration, const EaseSpec& ease, TweenSetter<Quat> orientation = {}, float lookAhead = 0) {
    return manager.Create<PathDriver>(duration, ease, std::move(getter), std::move(setter), std::move(points),
                                      std::move(orientation), lookAhead);
}

// Alpha of an image, a label or a canvas group.
inline Tween Fade(TweenManager& manager, TweenGetter<float> alpha, TweenSetter<float> setAlpha, float end,
                  float duration, const EaseSpec& ease) {
    return manager.To<float>(std::move(alpha), std::move(setAlpha), end, duration, ease);
}

// Fill amount of an image, 0..1.
inline Tween Fill(TweenManager& manager, TweenGetter<float> fill, TweenSetter<float> setFill, float end, float duration,
                  const EaseSpec& ease) {
    return manager.To<float>(std::move(fill), std::move(setFill), end, duration, ease);
}

inline Tween Colour(TweenManager& manager, TweenGetter<Color> getter, TweenSetter<Color> setter, Color end,
                    float duration, const EaseSpec& ease) {
    return manager.To<Color>(std::move(getter), std::move(setter), end, duration, ease);
}

// Runs through the gradient's colours.
inline Tween Gradient(TweenManager& manager, std::vector<GradientKey> keys, TweenSetter<Color> setter, float duration,
                      const EaseSpec& ease) {
    return manager.Create<GradientDriver>(duration, ease, std::move(keys), std::move(setter));
}

}  // namespace engine::tweens
