#pragma once
// Euler angles in degrees as scenes and transforms use them: applied z, then x, then y (a y-up world).
// EulerDegreesFromQuat gives each angle in [0, 360).

#include "engine/core/geometry.h"

namespace engine {

Quat QuatFromEulerDegrees(Vec3 degrees);
Vec3 EulerDegreesFromQuat(Quat rotation);

}  // namespace engine
