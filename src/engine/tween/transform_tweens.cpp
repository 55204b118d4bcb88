/*
 * Wraps a scene transform's accessors in getter and setter closures and hands them to the manager
 * or to the generic tween builders. The handle that comes back goes through Bind, which attaches
 * target and link before the caller sees it. A getter and its setter must work in the same space,
 * because the start is read through one and the values are written through the other.
 */
#include "engine/tween/transform_tweens.h"

#include <memory>

#include "engine/core/rotation.h"
#include "engine/tween/tween_builders.h"

namespace engine::tweens {

namespace {

// The getters and setters hold a plain pointer: the link below keeps them from running once the transform is gone.
Tween Bind(Tween tween, SceneTransform& transform) {
    // The setters return a reference to the local handle; returning it by value copies the handle,
    // and the copy names the same tween.
    return tween.SetTarget(transform).SetLink(Ref<Object>(&transform));
}

TweenGetter<Vec3> PositionGetter(SceneTransform* t, Space space) {
    // The space is settled once, while the closure is built, so no step has to test it again.
    if (space == Space::Local)
        return [t] { return t->localPosition(); };
    return [t] { return t->position(); };
}

TweenSetter<Vec3> PositionSetter(SceneTransform* t, Space space) {
    if (space == Space::Local)
        return [t](Vec3 p) { t->SetLocalPosition(p); };
    return [t](Vec3 p) { t->SetPosition(p); };
}

TweenGetter<Quat> RotationGetter(SceneTransform* t, Space space) {
    if (space == Space::Local)
        return [t] { return t->localRotation(); };
    return [t] { return t->rotation(); };
}

TweenSetter<Quat> RotationSetter(SceneTransform* t, Space space) {
    if (space == Space::Local)
        return [t](Quat q) { t->SetLocalRotation(q); };
    return [t](Quat q) { t->SetRotation(q); };
}

TweenGetter<Vec3> ScaleGetter(SceneTransform* t) {
    // Scale is read and written as local scale only, which is why the scale builders take no
    // Space.
    return [t] { return t->localScale(); };
}

TweenSetter<Vec3> ScaleSetter(SceneTransform* t) {
    return [t](Vec3 s) { t->SetLocalScale(s); };
}

}  // namespace

Tween Move(TweenManager& manager, SceneTransform& transform, Vec3 end, float duration, const EaseSpec& ease,
           Space space) {
    return Bind(
        manager.To<Vec3>(PositionGetter(&transform, space), PositionSetter(&transform, space), end, duration, ease),
        transform);
}

Tween MoveAxis(TweenManager& manager, SceneTransform& transform, int axis, float end, float duration,
               const EaseSpec& ease, Space space) {
    // The argument types pick the overload that takes a getter and a setter, not this function
    // again.
    return Bind(MoveAxis(manager, PositionGetter(&transform, space), PositionSetter(&transform, space), axis, end,
                         duration, ease),
                transform);
}

Tween Scale(TweenManager& manager, SceneTransform& transform, Vec3 end, float duration, const EaseSpec& ease) {
    return Bind(manager.To<Vec3>(ScaleGetter(&transform), ScaleSetter(&transform), end, duration, ease), transform);
}

Tween ScaleAxis(TweenManager& manager, SceneTransform& transform, int axis, float end, float duration,
                const EaseSpec& ease) {
    // The axis builder works on any Vec3, so it serves scale too: axis 1 with end 2 takes (1, 1,
    // 1) to (1, 2, 1).
    return Bind(MoveAxis(manager, ScaleGetter(&transform), ScaleSetter(&transform), axis, end, duration, ease),
                transform);
}

Tween Rotate(TweenManager& manager, SceneTransform& transform, Vec3 endDegrees, float duration, const EaseSpec& ease,
             RotateMode mode, Space space) {
    return Bind(tweens::Rotate(manager, RotationGetter(&transform, space), RotationSetter(&transform, space),
                               endDegrees, duration, ease, mode),
                transform);
}

Tween Jump(TweenManager& manager, SceneTransform& transform, Vec3 end, float power, int jumps, float duration,
           const EaseSpec& ease, Space space) {
    return Bind(tweens::Jump(manager, PositionGetter(&transform, space), PositionSetter(&transform, space), end, power,
                             jumps, duration, ease),
                transform);
}

Tween Jump(TweenManager& manager, SceneTransform& transform, TweenGetter<Vec3> follow, float power, int jumps,
           float duration, const EaseSpec& ease) {
    // World accessors on both sides match what follow returns; a local setter would miss the
    // landing point under a moved parent. The link watches the transform alone, so whatever follow
    // captures has to stay valid for as long as the tween lives.
    return Bind(tweens::Jump(manager, PositionGetter(&transform, Space::World),
                             PositionSetter(&transform, Space::World), std::move(follow), power, jumps, duration, ease),
                transform);
}

Tween PunchScale(TweenManager& manager, SceneTransform& transform, Vec3 punch, float duration, const EaseSpec& ease,
                 int vibrato, float elasticity) {
    // punch is an offset, not an end scale: 0.2 on a scale of 1 swings out towards 1.2 and comes
    // back to 1.
    return Bind(
        Punch(manager, ScaleGetter(&transform), ScaleSetter(&transform), punch, duration, ease, vibrato, elasticity),
        transform);
}

Tween ShakePosition(TweenManager& manager, SceneTransform& transform, float duration, const EaseSpec& ease,
                    Vec3 strength, int vibrato) {
    // The local position lets the object shake along with a parent that moves meanwhile; a world
    // start would hold it in place.
    return Bind(Shake(manager, PositionGetter(&transform, Space::Local), PositionSetter(&transform, Space::Local),
                      duration, ease, strength, vibrato),
                transform);
}

// A rotation shake moves an offset in degrees from zero and applies it on top of the rotation found at first play,
// which the getter records.

Tween ShakeRotation(TweenManager& manager, SceneTransform& transform, float duration, const EaseSpec& ease,
                    Vec3 strength, int vibrato) {
    SceneTransform* t = &transform;
    // Shared by both closures, since the getter fills it and the setter reads it. Until the getter
    // has run it is the identity, so a write before that would drop the object's own rotation.
    auto base = std::make_shared<Quat>(1, 0, 0, 0);
    return Bind(Shake(
                    manager,
                    [t, base] {
                        *base = t->localRotation();
                        // The shake centres on a zero offset, so when it fades out the setter
                        // writes the recorded rotation back. The offset is multiplied on the right
                        // of it, which turns the object about its own axes.
                        return Vec3(0);
                    },
                    [t, base](Vec3 degrees) { t->SetLocalRotation(*base * QuatFromEulerDegrees(degrees)); }, duration,
                    ease, strength, vibrato),
                transform);
}

Tween Path(TweenManager& manager, SceneTransform& transform, std::vector<Vec3> points, float duration,
           const EaseSpec& ease, float lookAhead, Space space) {
    // Stays empty for a lookAhead of 0 or less, and the path then leaves the rotation alone. It
    // uses the same space as the points, because the facing direction is worked out from them.
    TweenSetter<Quat> orientation;
    if (lookAhead > 0)
        orientation = RotationSetter(&transform, space);
    return Bind(tweens::Path(manager, PositionGetter(&transform, space), PositionSetter(&transform, space),
                             std::move(points), duration, ease, std::move(orientation), lookAhead),
                transform);
}

}  // namespace engine::tweens
