/*
 * Evaluates quadratic curves at one point or as a list of points; the other functions end in the
 * three-point form, which clamps t.
 */
#include "core/tools/game_tools_bezier.h"

#include <algorithm>

#include "core/tools/game_tools_geometry.h"

namespace GameTools::Bezier {

engine::Vec3 QuadraticBezierCurvePoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                       float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

engine::Vec3 QuadraticBezierCurvePoint(const engine::Vec3& originPoint, const engine::Vec3& targetPoint,
                                       float handleRatio, float t) {
    engine::Vec3 delta = targetPoint - originPoint;
    // The curve only leans towards this point: 20 units put it at 8, and with both ends at height
    // 0 the middle reaches 4.
    engine::Vec3 handle(originPoint.x + delta.x * handleRatio, GetSqrDistance(targetPoint, originPoint) / 50.0f,
                        originPoint.z + delta.z * handleRatio);
    return QuadraticBezierCurvePoint(originPoint, handle, targetPoint, t);
}

std::vector<engine::Vec3> QuadraticBezierCurve(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                               int numPoints) {
    // Counts segments, so 10 gives 11 points and 2 gives 5.
    int segments = numPoints > 4 ? numPoints : 4;
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i)
        points.push_back(QuadraticBezierCurvePoint(p0, p1, p2, static_cast<float>(i) / static_cast<float>(segments)));
    return points;
}

}  // namespace GameTools::Bezier
