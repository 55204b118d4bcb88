#pragma once
// Collider shapes and the geometric tests the physics layer is built from.
//
// Promise: every test is exact for its shapes (boxes may be rotated any way), except the ground-plane footprints,
// which treat a shape as standing upright: a box keeps only its turn about y, spheres and capsules become circles.

#include <variant>

#include "engine/core/geometry.h"

namespace engine {

struct BoxShape {
    Vec3 halfExtents{0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
// A capsule along its local y axis; height is the whole length, caps included.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

// A shape placed in the world: its centre and rotation.
struct PlacedShape {
    ColliderShape shape;
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The world-space box that holds the shape.
Bounds WorldBounds(const PlacedShape& placed);

// Whether the solid sphere touches the shape (touching counts).
bool SphereOverlaps(const PlacedShape& placed, Vec3 center, float radius);

// The ground-plane outline of a shape as a convex polygon in (x, z), counter-clockwise seen from above.
// Circles are approximated by an octagon drawn outside the circle.
int Footprint(const PlacedShape& placed, Vec2 (&corners)[8]);

// The push that moves a circle in the ground plane out of the shape's footprint; zero when they do not overlap.
Vec2 CircleDepenetration(const PlacedShape& placed, Vec2 center, float radius);

}  // namespace engine
