#pragma once
// Where an off-screen marker stands: the way from the hero to its target, cut where it leaves the camera's view.

#include "engine/core/geometry.h"

namespace engine {
class Camera;
}

struct CameraEdgePoint {
    engine::Vec3 screen;  // screen point with depth: the target's own while it is in view
    int side = 0;         // the side the way leaves through: 0 left, 1 right, 2 bottom, 3 top (0 while in view)
};

// The first of the view's four side planes that the straight way from `from` to `to` crosses before it reaches
// the target, as a screen point, and which side that is.
CameraEdgePoint CameraEdgeToward(const engine::Camera& camera, engine::Vec3 from, engine::Vec3 to);
