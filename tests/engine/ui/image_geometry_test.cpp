/*
 * Pins the quad builders behind UI images to hand-worked corner positions, texture coordinates and
 * areas, for sliced, filled, clipped and aspect-fitted shapes. One test goes through
 * UiImage::BuildQuads to check how sprite settings scale the borders; the others call the free
 * functions directly. Quads are read by index, so the expectations also fix their order and that
 * of their corners: in an upright rectangle corner 0 is the lower left and corner 2 the upper
 * right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"

using namespace engine;

namespace {

// Signed area of a quad (a triangle when the last corner repeats).
float Area(const UiQuad& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = q.position[i], n = q.position[(i + 1) % 4];
        // A repeated corner adds p.x * p.y - p.x * p.y = 0, so triangles need no case of their
        // own.
        a += p.x * n.y - n.x * p.y;
    }
    // The sum is twice the area and its sign depends on the winding; abs makes both windings count
    // alike.
    return std::abs(a) * 0.5f;
}

// Overlaps count twice and gaps not at all, so a matching total rules out either one on its own.
float TotalArea(const std::vector<UiQuad>& quads) {
    float total = 0;
    for (const UiQuad& q : quads)
        total += Area(q);
    return total;
}

void ExpectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

}  // namespace

TEST(ImageGeometry, NineSliceKeepsCornersAndShrinksThemWhenTheRectIsTooSmall) {
    std::vector<UiQuad> quads;
    // The order is left, bottom, right, top: the centre runs from (20, 10) to (200 - 30, 100 - 40)
    // = (170, 60).
    Vec4 border{20, 10, 30, 40};
    Vec4 fractions{0.2f, 0.1f, 0.3f, 0.4f};
    AddSlicedQuads({0, 0, 200, 100}, border, fractions, true, quads);
    ASSERT_EQ(quads.size(), 9u);
    ExpectVec(quads[0].position[2], {20, 10}, "lower-left corner keeps its size");
    ExpectVec(quads[0].uv[2], {0.2f, 0.1f}, "and its part of the sprite");
    ExpectVec(quads[8].position[0], {170, 60}, "upper-right corner starts a border short of the edge");
    ExpectVec(quads[8].uv[0], {0.7f, 0.6f}, "");
    ExpectVec(quads[4].position[0], {20, 10}, "the centre stretches between the borders");
    ExpectVec(quads[4].position[2], {170, 60}, "");

    quads.clear();
    // Left and right want 20 + 30 = 50 of 40, so both scale by 40 / 50 = 0.8, to 16 and 24. Bottom
    // and top need 50 of 100 and keep their size.
    AddSlicedQuads({0, 0, 40, 100}, border, fractions, false, quads);
    ASSERT_EQ(quads.size(), 6u) << "no centre, and the middle column has no width left";
    ExpectVec(quads[0].position[2], {20 * 0.8f, 10}, "left and right borders shrink in step to fit");
    ExpectVec(quads[1].position[0], {20 * 0.8f, 0}, "the right column starts where the left ends");
    ExpectVec(quads[1].uv[0], {0.7f, 0}, "and keeps its part of the sprite");
    EXPECT_NEAR(TotalArea(quads), 40 * 100, 1e-2) << "the slices still cover the whole rectangle";
}

TEST(ImageGeometry, SlicedImageBordersFollowPixelsPerUnit) {
    auto sheet = std::make_shared<SpriteSheet>("sheet", 64, 64);
    Sprite sprite("panel", sheet, {0, 0, 64, 64}, {16, 16, 16, 16}, 200.0f);
    UiImage image;
    image.sprite = &sprite;
    image.type = UiImage::Type::Sliced;
    std::vector<UiQuad> quads;
    image.BuildQuads({0, 0, 100, 100}, quads);
    ASSERT_EQ(quads.size(), 9u);
    // 16 * 100 / 200 = 8; with the multiplier of 0.5 below, 16 * 100 / (200 * 0.5) = 16.
    ExpectVec(quads[0].position[2], {8, 8}, "200 pixels per unit halve the borders");
    image.pixelsPerUnitMultiplier = 0.5f;
    quads.clear();
    image.BuildQuads({0, 0, 100, 100}, quads);
    ExpectVec(quads[0].position[2], {16, 16}, "a multiplier below 1 grows them again");
}

TEST(ImageGeometry, StraightFillsCutFromTheirOrigin) {
    // Origin 0 fills from the left or bottom, 1 from the right or top. A quarter of 200 from the
    // right leaves x 150 to 200 and u 0.75 to 1.
    struct Case {
        FillMethod method;
        int origin;
        Vec2 lo, hi, uvLo, uvHi;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {0, 0}, {50, 100}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, {150, 0}, {200, 100}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, {0, 0}, {200, 25}, {0, 0}, {1, 0.25f}},
        {FillMethod::Vertical, 1, {0, 75}, {200, 100}, {0, 0.75f}, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<UiQuad> quads;
        AddFilledQuads({0, 0, 200, 100}, c.method, c.origin, 0.25f, true, quads);
        ASSERT_EQ(quads.size(), 1u);
        ExpectVec(quads[0].position[0], c.lo, "lower left");
        ExpectVec(quads[0].position[2], c.hi, "upper right");
        ExpectVec(quads[0].uv[0], c.uvLo, "texture follows the cut");
        ExpectVec(quads[0].uv[2], c.uvHi, "");
    }
    std::vector<UiQuad> none;
    AddFilledQuads({0, 0, 200, 100}, FillMethod::Horizontal, 0, 0.0f, true, none);
    EXPECT_TRUE(none.empty());
}

TEST(ImageGeometry, RadialFillSweepsFromItsOriginInTheGivenDirection) {
    Rect square{0, 0, 100, 100};
    // At every eighth the swept area is exactly that share of the square.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        std::vector<UiQuad> quads;
        AddFilledQuads(square, FillMethod::Radial360, 0, amount, true, quads);
        // Between eighths area and amount differ: a tenth sweeps 50 * 50 * tan(36°) / 2, about 908
        // of 10000 rather than 1000.
        EXPECT_NEAR(TotalArea(quads), amount * 10000, 1e-1) << amount;
    }
    // A quarter from the bottom, clockwise, is the lower-left quadrant; counter-clockwise the lower right.
    std::vector<UiQuad> cw, ccw;
    AddFilledQuads(square, FillMethod::Radial360, 0, 0.25f, true, cw);
    AddFilledQuads(square, FillMethod::Radial360, 0, 0.25f, false, ccw);
    ASSERT_EQ(cw.size(), 1u);
    ASSERT_EQ(ccw.size(), 1u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_LE(cw[0].position[k].x, 50 + 1e-3) << k;
        EXPECT_GE(ccw[0].position[k].x, 50 - 1e-3) << k;
        EXPECT_LE(cw[0].position[k].y, 50 + 1e-3) << k;
        ExpectVec(cw[0].uv[k], cw[0].position[k] / 100.0f, "texture matches the position");
    }
    // A tenth from the top, clockwise: the edge point lies on the ray 36 degrees right of straight up.
    std::vector<UiQuad> tenth;
    AddFilledQuads(square, FillMethod::Radial360, 2, 0.1f, true, tenth);
    ASSERT_EQ(tenth.size(), 1u);
    Vec2 end = tenth[0].position[3] - Vec2(50, 50);
    // Passing x before y measures the angle clockwise from straight up; a tenth of a full turn is
    // 0.2 pi.
    EXPECT_NEAR(std::atan2(end.x, end.y), 0.2f * 3.14159265f, 1e-3);
    EXPECT_NEAR(end.y, 50, 1e-3) << "on the top edge";
}

TEST(ImageGeometry, ClippingAQuadCutsItsTextureWithIt) {
    std::vector<UiQuad> quads;
    AddSimpleQuad({0, 0, 100, 50}, quads);
    // ClipQuad changes its argument, so each check works on a copy.
    UiQuad q = quads[0];
    // The clip spans x 50 to 150 and y 25 to 125, which cuts away the left and lower halves; u and
    // v therefore start at 0.5.
    ASSERT_TRUE(ClipQuad(q, {50, 25, 100, 100}));
    ExpectVec(q.position[0], {50, 25}, "");
    ExpectVec(q.uv[0], {0.5f, 0.5f}, "");
    ExpectVec(q.uv[2], {1, 1}, "");
    UiQuad outside = quads[0];
    EXPECT_FALSE(ClipQuad(outside, {200, 200, 10, 10}));
}

TEST(ImageGeometry, PreserveAspectCentresTheSpriteInsideTheRect) {
    // The second argument is width over height. Here height is the limit: 100 wide, (200 - 100) /
    // 2 = 50 from the left. Below, width is: 100 / 2 = 50 high, (300 - 50) / 2 = 125 up.
    Rect fitted = FitAspect({0, 0, 200, 100}, 1.0f);
    EXPECT_EQ(fitted, (Rect{50, 0, 100, 100}));
    fitted = FitAspect({0, 0, 100, 300}, 2.0f);
    EXPECT_EQ(fitted, (Rect{0, 125, 100, 50}));
}
