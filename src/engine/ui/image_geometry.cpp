/*
 * Works out the textured quads of an image, whole, 9-sliced or partly filled, and cuts a quad to a
 * clip rectangle. The Add functions append to the caller's list and leave what it already holds.
 * Axis-aligned quads are built by Box, whose corner order ClipQuad relies on when it reads corners
 * 0 and 2 as lower left and upper right; radial wedges follow another order.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

UiQuad Box(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) {
    UiQuad q;
    q.position[0] = {lo.x, lo.y};
    q.position[1] = {hi.x, lo.y};
    q.position[2] = {hi.x, hi.y};
    q.position[3] = {lo.x, hi.y};
    q.uv[0] = {uvLo.x, uvLo.y};
    q.uv[1] = {uvHi.x, uvLo.y};
    q.uv[2] = {uvHi.x, uvHi.y};
    q.uv[3] = {uvLo.x, uvHi.y};
    return q;
}

// A point of the unit square [-1,1]^2 boundary in the direction of `angle`.
Vec2 SquareEdge(float angle) {
    // One of the two components is at least about 0.7 long, so the division is never by zero. At
    // 45 degrees it gives (1, 1), the square's corner.
    Vec2 d{std::cos(angle), std::sin(angle)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

Rect FitAspect(Rect rect, float aspect) {
    // No ratio can be fitted to a zero or negative size, so the rectangle comes back unchanged
    // before anything is divided.
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    // Too wide: the height stays and the width shrinks. A 200 by 100 rectangle at aspect 1 becomes
    // 100 by 100, moved 50 right.
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

void AddSimpleQuad(Rect rect, std::vector<UiQuad>& out) {
    out.push_back(Box({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0, 0}, {1, 1}));
}

void AddSlicedQuads(Rect rect, Vec4 border, Vec4 spriteBorder, bool fillCenter, std::vector<UiQuad>& out) {
    // border: x left, y bottom, z right, w top.
    float sx = border.x + border.z > rect.width && border.x + border.z > 0 ? rect.width / (border.x + border.z) : 1;
    float sy = border.y + border.w > rect.height && border.y + border.w > 0 ? rect.height / (border.y + border.w) : 1;
    // Borders of 30 and 30 in a width of 40 scale by 2/3, so both inner edges land at 20 and the
    // middle column vanishes. The sprite fractions are not scaled, so a shrunken corner still
    // shows its whole art.
    float xs[4] = {rect.x, rect.x + border.x * sx, rect.x + rect.width - border.z * sx, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + border.y * sy, rect.y + rect.height - border.w * sy, rect.y + rect.height};
    float us[4] = {0, spriteBorder.x, 1 - spriteBorder.z, 1};
    float vs[4] = {0, spriteBorder.y, 1 - spriteBorder.w, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter)
                continue;
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0)
                continue;
            out.push_back(Box({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                              {us[column + 1], vs[row + 1]}));
        }
}

void AddFilledQuads(Rect rect, FillMethod method, int origin, float amount, bool clockwise, std::vector<UiQuad>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    Vec2 lo{rect.x, rect.y}, size{rect.width, rect.height};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        int axis = method == FillMethod::Horizontal ? 0 : 1;
        Vec2 fracLo{0, 0}, fracHi{1, 1};
        if (origin == 0)
            fracHi[axis] = amount;
        else
            fracLo[axis] = 1 - amount;
        // The same fractions cut position and texture, so the sprite is uncovered rather than
        // squeezed: amount 0.25 from origin 1 covers 0.75 to 1 of both.
        out.push_back(Box(lo + fracLo * size, lo + fracHi * size, fracLo, fracHi));
        return;
    }
    // Radial: four quadrants about the centre, worked out in the unit square and mapped onto the rectangle.
    constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
    static constexpr float kStart[4] = {-kQuarter, 0, kQuarter, 2 * kQuarter};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 4 * kQuarter;
    auto toRect = [&](Vec2 square, Vec2& position, Vec2& uv) {
        uv = square * 0.5f + 0.5f;
        position = lo + uv * size;
    };
    for (int q = 0; q < 4; ++q) {
        // Each quadrant takes what is left of the sweep, up to a quarter turn. Amount 0.3 is 1.2
        // quarters: one full quadrant, one of 0.2, then the loop ends.
        float span = std::clamp(sweep - static_cast<float>(q) * kQuarter, 0.0f, kQuarter);
        if (span <= 0)
            break;
        float a0 = start + sign * static_cast<float>(q) * kQuarter;
        Vec2 points[4] = {{0, 0}, SquareEdge(a0), {}, SquareEdge(a0 + sign * span)};
        // The quadrant's corner lies half way; past it the outline bends round the corner.
        points[2] = span > kQuarter * 0.5f ? SquareEdge(a0 + sign * kQuarter * 0.5f) : points[3];
        UiQuad quad;
        for (int k = 0; k < 4; ++k)
            toRect(points[k], quad.position[k], quad.uv[k]);
        out.push_back(quad);
    }
}

bool ClipQuad(UiQuad& quad, Rect clip) {
    Vec2 lo = quad.position[0], hi = quad.position[2];
    Vec2 uvLo = quad.uv[0], uvHi = quad.uv[2];
    Vec2 clo = glm::max(lo, Vec2(clip.x, clip.y));
    Vec2 chi = glm::min(hi, Vec2(clip.x + clip.width, clip.y + clip.height));
    // A quad that merely touches the clip's edge counts as gone, and is left unmodified.
    if (chi.x <= clo.x || chi.y <= clo.y)
        return false;
    Vec2 span = hi - lo;
    // A quad from 0 to 100 cut at 25 starts a quarter of the way between its old texture
    // coordinates.
    auto uvAt = [&](Vec2 p) {
        Vec2 t{span.x != 0 ? (p.x - lo.x) / span.x : 0, span.y != 0 ? (p.y - lo.y) / span.y : 0};
        return uvLo + (uvHi - uvLo) * t;
    };
    quad = Box(clo, chi, uvAt(clo), uvAt(chi));
    return true;
}

}  // namespace engine
