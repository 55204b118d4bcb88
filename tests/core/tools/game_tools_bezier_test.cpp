/*
 * Checks points on quadratic Bezier curves, the control point derived for a projectile's arc, and
 * the sampling of a whole curve. The arc and the sampled curve are compared with the plain
 * three-point formula, so the first test, with its hand-worked values, carries the others.
 */
#include <gtest/gtest.h>

#include "core/tools/game_tools_bezier.h"

using engine::Vec3;
using namespace GameTools;

namespace {
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
}  // namespace

TEST(Bezier, CurvePointRunsFromStartToEndAndClampsT) {
    const Vec3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 0);
    // At one half the weights are 0.25, 0.5 and 0.25, so x is 1 + 1 and y is half of 4.
    ExpectNear(Bezier::QuadraticBezierCurvePoint(p0, p1, p2, 0.5f), Vec3(2, 2, 0));
    ExpectNear(Bezier::QuadraticBezierCurvePoint(p0, p1, p2, 0.25f), Vec3(1, 1.5f, 0));
    EXPECT_EQ(Bezier::QuadraticBezierCurvePoint(p0, p1, p2, -3.0f), p0);
    EXPECT_EQ(Bezier::QuadraticBezierCurvePoint(p0, p1, p2, 7.0f), p2);
}

TEST(Bezier, ProjectileArcRisesWithTheSquaredDistance) {
    // Over 10 units the control point sits at height 2, 30% of the way along.
    const Vec3 origin(0, 1, 0), target(6, 1, 8);
    // The height is 0.02 times the squared distance: 100 gives 2, and 400 gives the 8 used below.
    const Vec3 handle(1.8f, 2.0f, 2.4f);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        ExpectNear(Bezier::QuadraticBezierCurvePoint(origin, target, 0.3f, t),
                   Bezier::QuadraticBezierCurvePoint(origin, handle, target, t));
    // The control height is a world height, not added to the ends': over 20 units it is 8.
    const Vec3 far = Bezier::QuadraticBezierCurvePoint(Vec3(0, 5, 0), Vec3(0, 5, 20), 0.5f, 0.5f);
    // This comes to 6.5. Adding the height to the ends' 5 would give 9.
    EXPECT_NEAR(far.y, 0.25f * 5 + 0.5f * 8 + 0.25f * 5, 1e-4f);
}

TEST(Bezier, CurveHasAtLeastFourSegments) {
    const Vec3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    // Two segments are asked for and four are made, hence five points, the second at t = 0.25.
    const auto few = Bezier::QuadraticBezierCurve(p0, p1, p2, 2);
    ASSERT_EQ(few.size(), 5u);
    EXPECT_EQ(few.front(), p0);
    EXPECT_EQ(few.back(), p2);
    ExpectNear(few[1], Bezier::QuadraticBezierCurvePoint(p0, p1, p2, 0.25f));
    EXPECT_EQ(Bezier::QuadraticBezierCurve(p0, p1, p2, 4).size(), 5u);
    EXPECT_EQ(Bezier::QuadraticBezierCurve(p0, p1, p2, 10).size(), 11u);
}
