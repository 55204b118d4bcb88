#pragma once
// A ray and a plane, as camera code uses them for picking and for the sides of a view volume.
//
// Promise: Plane::Raycast reports a hit only in front of the ray's origin, and never for a ray that runs (nearly)
// parallel to the plane.

#include <cmath>

#include "engine/core/geometry.h"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with dot(normal, p) + distance == 0; normal is unit length and points to the positive side.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    float SignedDistance(Vec3 p) const { return glm::dot(normal, p) + distance; }
    bool Raycast(const Ray& ray, float& enter) const {
        float along = glm::dot(normal, ray.direction);
        if (std::abs(along) < 1e-6f) {
            enter = 0;
            return false;
        }
        enter = -SignedDistance(ray.origin) / along;
        return enter > 0;
    }
};

}  // namespace engine
