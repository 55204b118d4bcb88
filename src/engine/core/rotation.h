#pragma once
// Rotations as scenes, clips and tweens write them: Euler angles in degrees, applied z, then x, then y (a y-up
// world), the rotation that faces a direction, and a pose as one matrix.

#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"

namespace engine {

Quat QuatFromEulerDegrees(Vec3 degrees);
// Each angle in [0, 360).
Vec3 EulerDegreesFromQuat(Quat rotation);
// The rotation whose +z points along direction with +y as close to up as it can be; identity for a zero direction.
Quat RotationFacing(Vec3 direction, Vec3 up = Vec3(0, 1, 0));
// Scale, then rotation, then position, as one matrix. Built column by column rather than as a product of three
// matrices: the same values for a fraction of the work, as every moved transform and drawn part needs one.
glm::mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace engine
