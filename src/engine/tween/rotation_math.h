#pragma once
// Euler angles for rotation tweens, in the scene's convention: degrees, applied z, then x, then y.

#include "engine/core/geometry.h"

namespace engine {

Quat TweenQuatFromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 TweenEulerFromQuat(Quat rotation);
// The rotation whose +z points along direction with +y as close to up as it can be; identity for a zero direction.
Quat TweenLookRotation(Vec3 direction, Vec3 up = Vec3(0, 1, 0));

}  // namespace engine
