#pragma once
// Quadratic Bézier arcs: the flight paths of thrown and shot projectiles.

#include <vector>

#include "engine/core/geometry.h"

namespace GameTools::Bezier {

// The point at t (clamped to 0..1) of the curve from p0 to p2 with control point p1.
engine::Vec3 QuadraticBezierCurvePoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t);

// The point at t of a projectile's arc from origin to target. The control point lies `handleRatio` of the way from
// origin to target on x and z, at a world height of the squared distance between the ends over 50: longer shots
// arc higher (10 units give height 2, 20 units height 8), whatever the heights of the ends.
engine::Vec3 QuadraticBezierCurvePoint(const engine::Vec3& originPoint, const engine::Vec3& targetPoint,
                                       float handleRatio, float t);

// n + 1 points evenly spaced in t along the curve, with n = numPoints but at least 4.
std::vector<engine::Vec3> QuadraticBezierCurve(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                               int numPoints);

}  // namespace GameTools::Bezier
