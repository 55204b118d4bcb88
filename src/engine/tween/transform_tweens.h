#pragma once
// Tweens of a scene transform: move, scale, rotate, jump, punch, shake and path.
//
// Every builder takes the ease its caller wants; there is no default, so each motion says how it moves.
//
// Promise: each tween takes the transform's id as its target (TweenManager::KillTarget(transform.id()) finds it) and
// is linked to the transform, so it dies, without completing, once the transform's object is destroyed, and never
// touches a destroyed transform, also inside a sequence. Tweens never look at activity: they run on inactive objects.

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/motion_drivers.h"
#include "engine/tween/tween_manager.h"

namespace engine::tweens {

enum class Space { World, Local };

inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;
inline constexpr int kAxisZ = 2;

Tween Move(TweenManager& manager, SceneTransform& transform, Vec3 end, float duration, const EaseSpec& ease,
           Space space = Space::World);
// One coordinate only (kAxisY for a height); the other two stay free for other tweens.
Tween MoveAxis(TweenManager& manager, SceneTransform& transform, int axis, float end, float duration,
               const EaseSpec& ease, Space space = Space::World);
// The local scale.
Tween Scale(TweenManager& manager, SceneTransform& transform, Vec3 end, float duration, const EaseSpec& ease);
Tween ScaleAxis(TweenManager& manager, SceneTransform& transform, int axis, float end, float duration,
                const EaseSpec& ease);
Tween Rotate(TweenManager& manager, SceneTransform& transform, Vec3 endDegrees, float duration, const EaseSpec& ease,
             RotateMode mode = RotateMode::Shortest, Space space = Space::World);
Tween Jump(TweenManager& manager, SceneTransform& transform, Vec3 end, float power, int jumps, float duration,
           const EaseSpec& ease, Space space = Space::World);
// A jump that lands on wherever `follow` says at each step, in world space.
Tween Jump(TweenManager& manager, SceneTransform& transform, TweenGetter<Vec3> follow, float power, int jumps,
           float duration, const EaseSpec& ease);
Tween PunchScale(TweenManager& manager, SceneTransform& transform, Vec3 punch, float duration, const EaseSpec& ease,
                 int vibrato = 10, float elasticity = 1);
Tween ShakePosition(TweenManager& manager, SceneTransform& transform, float duration, const EaseSpec& ease,
                    Vec3 strength, int vibrato = 10);
// strength in degrees about the local axes.
Tween ShakeRotation(TweenManager& manager, SceneTransform& transform, float duration, const EaseSpec& ease,
                    Vec3 strength, int vibrato = 10);
// Along a Catmull-Rom curve through `points`; with lookAhead > 0 (a fraction of the path) it turns to face along it.
Tween Path(TweenManager& manager, SceneTransform& transform, std::vector<Vec3> points, float duration,
           const EaseSpec& ease, float lookAhead = 0, Space space = Space::World);

}  // namespace engine::tweens
