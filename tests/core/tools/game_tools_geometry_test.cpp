/*
 * Checks the geometry helpers on plain vectors: ranges, front and area tests, offset points,
 * facing, layer masks and bounding boxes. The flat variants leave out height, and several tests
 * run the same points through the flat and the spatial form to show the difference. Boundaries
 * matter most here: ranges include their edge, while areas exclude it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <vector>

#include "core/tools/game_tools_geometry.h"

using engine::Bounds;
using engine::LayerMask;
using engine::Vec3;

TEST(GameToolsRanges, RangesIncludeTheirBoundary) {
    const Vec3 origin(0, 0, 0);
    // The squared distance 9 + 16 equals 5 squared exactly. With z at 4.01 it is about 25.08 and
    // just outside.
    EXPECT_TRUE(GameTools::IsInRange(origin, Vec3(3, 0, 4), 5.0f));
    EXPECT_FALSE(GameTools::IsInRange(origin, Vec3(3, 0, 4.01f), 5.0f));
    EXPECT_TRUE(GameTools::IsInFlatRange(origin, Vec3(3, 0, 4), 5.0f));
    EXPECT_FALSE(GameTools::IsInFlatRange(origin, Vec3(3, 0, 4.01f), 5.0f));

    float sqrDistance = 0;
    // The overload also hands out the squared distance, 1 + 4 + 4 = 9, so no root has to be taken
    // to get it.
    EXPECT_TRUE(GameTools::IsInRange(origin, Vec3(1, 2, 2), 3.0f, sqrDistance));
    EXPECT_FLOAT_EQ(sqrDistance, 9.0f);
}

TEST(GameToolsRanges, FlatTestsIgnoreHeightAndSpaceTestsDoNot) {
    const Vec3 ground(0, 0, 0), above(3, 100, 4);
    EXPECT_TRUE(GameTools::IsInFlatRange(ground, above, 5.0f));
    // The height of 100 drops out, leaving 9 + 16.
    EXPECT_FLOAT_EQ(GameTools::GetFlatSqrDistance(ground, above), 25.0f);
    EXPECT_FALSE(GameTools::IsInRange(ground, above, 5.0f));
}

TEST(GameToolsFront, TheFrontIsTheHalfPlaneAheadWithItsSides) {
    // A facing turned a quarter round, as a rotation leaves it: its z is a rounding's width off zero.
    const Vec3 turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) * Vec3(0, 0, 1);
    struct Case {
        Vec3 forward, target;
        bool front;
    };
    // A target exactly to the side has a dot product of zero with the facing and still counts as
    // in front. For the turned facing that product is a tiny rounding error, positive on one side
    // and negative on the other, so a bare comparison with zero would lose one of them.
    const Case cases[] = {
        {Vec3(0, 0, 1), Vec3(0, 0, 5), true},
        {Vec3(0, 0, 1), Vec3(0, 0, -5), false},
        {Vec3(0, 0, 1), Vec3(5, 0, 0), true},
        {Vec3(0, 0, 1), Vec3(-5, 0, -0.01f), false},
        {turned, Vec3(0, 0, 3), true},
        {turned, Vec3(0, 0, -3), true},  // both sides of a turned facing
        {turned, Vec3(-1, 0, 0), false},
        {Vec3(0, 0, 1), Vec3(0, 9, 0), true},       // on the source's spot
        {Vec3(0, 0, 1), Vec3(0, -9, 0.01f), true},  // the height does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::IsInFlatFront(c.forward, Vec3(0), c.target), c.front)
            << c.forward.x << "," << c.forward.z << " to " << c.target.x << "," << c.target.z;
}

TEST(GameToolsAreas, AreasAreStrictSoAFaceIsOutside) {
    // The second vector holds half sizes, so the box spans 8 to 12 in x, -1 to 1 in y and 7 to 13
    // in z.
    const Bounds box{Vec3(10, 0, 10), Vec3(2, 1, 3)};
    struct Case {
        Vec3 point;
        bool flat, space;
    };
    const Case cases[] = {
        {Vec3(10, 0, 10), true, true},    {Vec3(11.99f, 0.99f, 12.99f), true, true},
        {Vec3(12, 0, 10), false, false},  // on the +x face
        {Vec3(10, 0, 7), false, false},   // on the -z face
        {Vec3(10, 1, 10), true, false},   // on the top face: height counts only in space
        {Vec3(10, -50, 10), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTools::IsInFlatArea(c.point, box), c.flat) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_EQ(GameTools::IsInArea(c.point, box), c.space) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST(GameToolsOffset, StopsShortOfTheTargetInSpace) {
    const Vec3 source(0, 0, 0), target(0, 3, 4);
    // The distance is 5, so stopping 1 short means going 4/5 of the way: 3 becomes 2.4 and 4
    // becomes 3.2.
    const Vec3 shortOf = GameTools::GetOffsetPosition(source, target, 1.0f);
    EXPECT_NEAR(shortOf.y, 2.4f, 1e-5f);
    EXPECT_NEAR(shortOf.z, 3.2f, 1e-5f);

    const Vec3 atTarget = GameTools::GetOffsetPosition(source, target, 0.0f);
    EXPECT_NEAR(glm::distance(atTarget, target), 0.0f, 1e-5f);

    // Further than the distance: behind the source, away from the target.
    const Vec3 behind = GameTools::GetOffsetPosition(source, target, 10.0f);
    // From a distance of 5, an offset of 10 leaves -5 along the direction (0, 0.6, 0.8), which is
    // (0, -3, -4).
    EXPECT_NEAR(behind.z, -4.0f, 1e-5f);
    EXPECT_NEAR(behind.y, -3.0f, 1e-5f);

    // Equal points have no direction to move along. The point itself comes back, whatever the
    // offset, and no not-a-number values arise.
    EXPECT_EQ(GameTools::GetOffsetPosition(Vec3(1, 2, 3), Vec3(1, 2, 3), 5.0f), Vec3(1, 2, 3));
}

TEST(GameToolsLook, ForwardPointsAwayFromTheTargetInThePlane) {
    const engine::Quat rotation = GameTools::LookAtTarget(Vec3(0, 5, 0), Vec3(3, 0, 4));
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    // The flat direction to the target is (3, 4) / 5 = (0.6, 0.8), and the result is its opposite.
    // The height difference of 5 plays no part.
    EXPECT_NEAR(forward.x, -0.6f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, -0.8f, 1e-5f);
    const Vec3 up = rotation * Vec3(0, 1, 0);
    // The up axis stays upright, so the rotation turns about the vertical only and does not tilt.
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(GameToolsLayers, IndexOfTheOneLayerAMaskNames) {
    // A result of 0 has several meanings: layer 0, an empty mask, a mask with more than one layer,
    // or layer 31. A caller that must tell them apart has to look at the mask itself.
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(LayerMask{0}), 0);
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(LayerMask{1u << 0}), 0);
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(LayerMask{1u << 5}), 5);
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(LayerMask{1u << 30}), 30);
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(LayerMask{(1u << 1) | (1u << 2)}), 0);
    EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(LayerMask{1u << 31}), 0) << "negative as a signed mask";
}

TEST(GameToolsBounds, SmallestBoxAroundThePoints) {
    const std::vector<Vec3> points{Vec3(1, 0, -2), Vec3(-3, 4, 0), Vec3(2, 1, 6)};
    const Bounds box = GameTools::GetBoundsOfPoints(points);
    // In x the points run from -3 to 2, which gives the centre -0.5 and the half size 2.5. These
    // values are exact in binary, so plain equality holds.
    EXPECT_EQ(box.center, Vec3(-0.5f, 2.0f, 2.0f));
    EXPECT_EQ(box.extents, Vec3(2.5f, 2.0f, 4.0f));

    // Any sequence will do; one point gives a box of no size.
    const std::list<Vec3> single{Vec3(7, 8, 9)};
    const Bounds point = GameTools::GetBoundsOfPoints(single);
    EXPECT_EQ(point.center, Vec3(7, 8, 9));
    EXPECT_EQ(point.extents, Vec3(0.0f));
}

TEST(GameToolsBounds, NoPointsGiveANotANumberCentre) {
    // With no points, the minimum stays at plus infinity and the maximum at minus infinity. Their
    // sum is not a number, and the half size becomes minus infinity. Callers that may have no
    // points need to check for that first.
    const Bounds box = GameTools::GetBoundsOfPoints(std::vector<Vec3>{});
    EXPECT_TRUE(std::isnan(box.center.x) && std::isnan(box.center.y) && std::isnan(box.center.z));
    EXPECT_EQ(box.extents, Vec3(-std::numeric_limits<float>::infinity()));
}
