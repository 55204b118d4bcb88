/*
 * Turns a camera placement into view and projection matrices, then uses their product to place
 * points on screen and cull boxes. Each factory stores the eye both in position and inside view,
 * so moving a camera means building it again. Frustum takes its planes from the combined matrix,
 * so it tests boxes in world space, the kind TransformBounds yields from local ones.
 */
#include "engine/render/render_camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::render {

namespace {
Vec3 UpFor(Vec3 forward) {
    // Within about 2.6 degrees of vertical, +y is nearly parallel to the view and their cross
    // product in lookAtLH would collapse, so +z serves as up.
    return std::abs(glm::normalize(forward).y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
}
}  // namespace

RenderCamera RenderCamera::LookAt(Vec3 eye, Vec3 target, float fovYDegrees, float aspect, float nearPlane,
                                  float farPlane) {
    RenderCamera camera;
    camera.position = eye;
    camera.view = glm::lookAtLH(eye, target, UpFor(target - eye));
    camera.projection = glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
    return camera;
}

RenderCamera RenderCamera::Orthographic(Vec3 eye, Vec3 target, float halfHeight, float aspect, float nearPlane,
                                        float farPlane) {
    RenderCamera camera;
    camera.position = eye;
    camera.view = glm::lookAtLH(eye, target, UpFor(target - eye));
    float halfWidth = halfHeight * aspect;
    camera.projection = glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    return camera;
}

RenderCamera RenderCamera::FromPose(Vec3 position, Quat rotation, float fovYDegrees, float aspect, float nearPlane,
                                    float farPlane) {
    RenderCamera camera;
    camera.position = position;
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    camera.view = glm::inverse(pose);
    camera.projection = glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
    return camera;
}

Vec3 RenderCamera::WorldToScreen(Vec3 world, Vec2 viewportSize) const {
    Vec4 clip = viewProjection() * Vec4(world, 1.0f);
    // Under perspective w is the depth ahead of the eye, so dividing by zero or less would fail or
    // mirror the point.
    if (clip.w <= 0.0f)
        return {0, 0, 2.0f};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * viewportSize.x, (ndc.y * 0.5f + 0.5f) * viewportSize.y, ndc.z * 0.5f + 0.5f};
}

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combine into the planes (left, right, bottom, top, near, far).
    Vec4 row[4];
    // glm indexes columns first, so a row is gathered across all four.
    for (int i = 0; i < 4; ++i)
        row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    // Inside means -w <= x <= w, so w + x >= 0 is the left plane, its normal pointing inward.
    planes_[0] = row[3] + row[0];
    planes_[1] = row[3] - row[0];
    planes_[2] = row[3] + row[1];
    planes_[3] = row[3] - row[1];
    planes_[4] = row[3] + row[2];
    planes_[5] = row[3] - row[2];
    for (Vec4& plane : planes_)
        plane /= glm::length(Vec3(plane));
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& plane : planes_) {
        Vec3 normal(plane);
        // The box's half-size along the normal: with normal (1,0,0), w 5 and extent 2, a centre at
        // x = -6 gives 1 and stays, -8 gives -1 and is culled.
        float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f)
            return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix) {
    Vec3 center = Vec3(matrix * Vec4(local.center, 1.0f));
    // Absolute axes keep turned extents from cancelling: a unit-extent cube turned 45 degrees
    // about y reaches 1.41 in x and z.
    glm::mat3 axes(matrix);
    Vec3 extents{0};
    for (int i = 0; i < 3; ++i)
        extents += glm::abs(axes[i]) * local.extents[i];
    return {center, extents};
}

}  // namespace engine::render
