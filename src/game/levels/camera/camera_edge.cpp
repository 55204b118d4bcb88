/*
 * Casts a ray from the start towards the target and keeps the nearest hit among the side planes,
 * or the target itself when none is closer.
 */
#include "game/levels/camera/camera_edge.h"

#include <array>

#include "engine/camera/camera.h"
#include "engine/camera/ray_plane.h"

CameraEdgePoint CameraEdgeToward(const engine::Camera& camera, engine::Vec3 from, engine::Vec3 to) {
    const float length = glm::length(to - from);
    // Points closer than 1e-5 get a zero direction, which avoids dividing by zero.
    const engine::Ray ray{from, length > 1e-5f ? (to - from) / length : engine::Vec3(0.0f)};
    const std::array<engine::Plane, 6> planes = camera.FrustumPlanes();
    // Starting from the full length discards planes crossed beyond the target: with length 10,
    // hits at 12 and 4 leave 4.
    float distance = length;
    int side = 0;
    for (int i = 0; i < 4; ++i) {
        float enter = 0.0f;
        if (planes[static_cast<std::size_t>(i)].Raycast(ray, enter) && enter < distance) {
            distance = enter;
            side = i;
        }
    }
    return {camera.WorldToScreenPoint(ray.GetPoint(distance)), side};
}
