#pragma once
// Rotations as scenes, clips and tweens write them: Euler angles in degrees, applied z, then x, then y (a y-up
// world), and the rotation that faces a direction.

#include "engine/core/geometry.h"

namespace engine {

Quat QuatFromEulerDegrees(Vec3 degrees);
// Each angle in [0, 360).
Vec3 EulerDegreesFromQuat(Quat rotation);
// The rotation whose +z points along direction with +y as close to up as it can be; identity for a zero direction.
Quat RotationFacing(Vec3 direction, Vec3 up = Vec3(0, 1, 0));

}  // namespace engine
