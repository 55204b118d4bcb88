#pragma once
// What a draw needs to know of a camera: where it is, how it projects, what it shows and how the frame is framed.
// The world is left-handed (y up, +x right, +z forward), so the matrices are the left-handed kind with depth -1..1.

#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"

namespace engine::render {

struct RenderCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 position{0};
    LayerMask cullingMask{~0U};
    Color clearColor{0.53f, 0.78f, 0.93f, 1.0f};
    bool clear = true;
    float vignette = 0.0f;  // strength of the darkened corners, 0 for none

    glm::mat4 viewProjection() const { return projection * view; }

    static RenderCamera LookAt(Vec3 eye, Vec3 target, float fovYDegrees, float aspect, float nearPlane = 0.3f,
                               float farPlane = 300.0f);
    static RenderCamera Orthographic(Vec3 eye, Vec3 target, float halfHeight, float aspect, float nearPlane = 0.1f,
                                     float farPlane = 100.0f);

    // A camera placed by a scene transform: it looks along the transform's +z with its +y up (scale is ignored).
    static RenderCamera FromPose(Vec3 position, Quat rotation, float fovYDegrees, float aspect, float nearPlane = 0.3f,
                                 float farPlane = 300.0f);

    // Screen pixels with y up, z the depth in 0..1; a point behind the camera gets z > 1.
    Vec3 WorldToScreen(Vec3 world, Vec2 viewportSize) const;
};

// The six planes of a view volume, for culling boxes.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;

private:
    Vec4 planes_[6];
};

// The world bounds of a local box moved by a matrix.
Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix);

}  // namespace engine::render
