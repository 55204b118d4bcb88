/*
 * Converts between Euler degrees and quaternions, and builds facing rotations and pose matrices;
 * the matrix terms read back as angles hold only for the y * x * z product used the other way.
 */
#include "engine/core/rotation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// fmod keeps the sign, so -450 gives -90 and then 270.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0)
        d += 360.0f;
    return d;
}

}  // namespace

Quat QuatFromEulerDegrees(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 EulerDegreesFromQuat(Quat rotation) {
    // R = Ry * Rx * Rz; glm matrices are m[column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin would give NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 degrees either way, y and z turn about one axis, so y takes the whole
        // turn and z stays 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 d = glm::degrees(Vec3(x, y, z));
    return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

Quat RotationFacing(Vec3 direction, Vec3 up) {
    float length = glm::length(direction);
    if (length < 1e-6f)
        return Quat(1, 0, 0, 0);
    Vec3 z = direction / length;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f)
        x = glm::cross(Vec3(0, 0, 1), z);  // looking straight up or down
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

glm::mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return glm::mat4(glm::vec4(r[0] * scale.x, 0.0f), glm::vec4(r[1] * scale.y, 0.0f), glm::vec4(r[2] * scale.z, 0.0f),
                     glm::vec4(position, 1.0f));
}

}  // namespace engine
