/*
 * Works out the view size a lens gives on a screen of a given shape, mixes two camera states, and
 * builds a rotation from a direction. The lens functions take the aspect ratio as an argument, so
 * one lens suits any screen. Blend mixes the lens settings rather than finished angles, leaving
 * the size to be worked out afterwards for the actual screen.
 */
#include "engine/camera/camera_state.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/field_binder.h"

namespace engine {

void CameraLens::Bind(FieldBinder& b) {
    b.Field("orthographic", orthographic);
    b.Field("fieldOfView", fieldOfView);
    b.Field("minHorizontalFieldOfView", minHorizontalFieldOfView);
    b.Field("maxHorizontalFieldOfView", maxHorizontalFieldOfView);
    b.Field("orthographicSize", orthographicSize);
    b.Field("orthographicHalfWidth", orthographicHalfWidth);
    b.Field("verticalShift", verticalShift);
    b.Field("nearClip", nearClip);
    b.Field("farClip", farClip);
}

float CameraLens::OrthographicHalfHeight(float aspect) const {
    if (orthographicHalfWidth > 0 && aspect > 0)
        return std::max(orthographicSize, orthographicHalfWidth / aspect);
    return orthographicSize;
}

float CameraLens::VerticalFieldOfView(float aspect) const {
    if (aspect <= 0)
        return fieldOfView;
    // The vertical angle that shows `horizontal` degrees across on this screen.
    auto verticalFor = [aspect](float horizontal) {
        // The tangents of the half angles scale with the aspect, not the angles themselves: 50
        // degrees across at an aspect of 0.5 needs about 86 degrees of height.
        return glm::degrees(2.0f * std::atan(std::tan(glm::radians(horizontal) * 0.5f) / aspect));
    };
    float vertical = fieldOfView;
    if (maxHorizontalFieldOfView > 0)
        vertical = std::min(vertical, verticalFor(maxHorizontalFieldOfView));
    // Applied after the upper bound so that the lower one wins when they conflict.
    if (minHorizontalFieldOfView > 0)
        vertical = std::max(vertical, verticalFor(minHorizontalFieldOfView));
    return vertical;
}

CameraState Blend(const CameraState& a, const CameraState& b, float t) {
    if (t >= 1)
        return b;
    if (t <= 0)
        return a;
    CameraState out;
    out.position = glm::mix(a.position, b.position, t);
    out.rotation = glm::slerp(a.rotation, b.rotation, t);
    // There is no lens between the two projection kinds, so it switches at half the eased share.
    out.lens.orthographic = t < 0.5f ? a.lens.orthographic : b.lens.orthographic;
    out.lens.fieldOfView = glm::mix(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.minHorizontalFieldOfView = glm::mix(a.lens.minHorizontalFieldOfView, b.lens.minHorizontalFieldOfView, t);
    // No upper bound is as one of nearly a half turn, which never binds: mixed as 0 it would narrow the view mid-blend.
    auto upperBound = [](const CameraLens& lens) {
        return lens.maxHorizontalFieldOfView > 0 ? lens.maxHorizontalFieldOfView : 179.0f;
    };
    // From a bound of 60 to none, halfway gives 119.5; mixing with 0 would have given 30.
    out.lens.maxHorizontalFieldOfView = glm::mix(upperBound(a.lens), upperBound(b.lens), t);
    out.lens.orthographicSize = glm::mix(a.lens.orthographicSize, b.lens.orthographicSize, t);
    out.lens.orthographicHalfWidth = glm::mix(a.lens.orthographicHalfWidth, b.lens.orthographicHalfWidth, t);
    out.lens.verticalShift = glm::mix(a.lens.verticalShift, b.lens.verticalShift, t);
    out.lens.nearClip = glm::mix(a.lens.nearClip, b.lens.nearClip, t);
    out.lens.farClip = glm::mix(a.lens.farClip, b.lens.farClip, t);
    return out;
}

Quat LookRotation(Vec3 d) {
    // Compares the squared length, so directions shorter than about a millionth count as zero.
    // Longer ones need no normalising.
    if (glm::dot(d, d) < 1e-12f)
        return Quat(1, 0, 0, 0);
    // Same yaw-then-pitch as a scene transform's LookAt, so the two agree.
    float yaw = std::atan2(d.x, d.z);
    // A positive turn about +x tips forward downwards, hence the minus: (0, 1, 1) gives a pitch of
    // -45 degrees.
    float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
    // Pitch acts first, then yaw about the world's up, which keeps the camera's right axis level
    // and free of roll.
    return glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0));
}

}  // namespace engine
