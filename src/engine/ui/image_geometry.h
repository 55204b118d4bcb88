#pragma once
// The quads of an image inside its rectangle, as plain arithmetic so they can be checked without drawing.
//
// Positions are in the element's own units; the texture coordinate of each corner is given as a fraction of the
// sprite (0,0 its lower left, 1,1 its upper right), which the painter maps into the sheet. Quads list their corners
// lower left, lower right, upper right, upper left; a triangle repeats its last corner.

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/field_binder.h"

namespace engine {

struct UiQuad {
    Vec2 position[4];
    Vec2 uv[4];
};

// Fits a width:height aspect inside the rectangle, centred.
Rect FitAspect(Rect rect, float aspect);

// The whole sprite stretched over the rectangle.
void AddSimpleQuad(Rect rect, std::vector<UiQuad>& out);

// A 9-slice: corners keep their size, edges stretch along one axis, the centre along both. `border` is in the
// rectangle's units (left, bottom, right, top) and `spriteBorder` the same borders as fractions of the sprite.
// Borders wider than the rectangle shrink in proportion so the corners never overlap.
void AddSlicedQuads(Rect rect, Vec4 border, Vec4 spriteBorder, bool fillCenter, std::vector<UiQuad>& out);

enum class FillMethod { Horizontal, Vertical, Radial360 };
inline std::span<const EnumName> EnumNames(FillMethod) {
    static constexpr EnumName names[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
    return names;
}

// The part of the rectangle that a fill of `amount` (0..1) covers. The origin is where the fill starts:
// horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left (the radial fill
// sweeps from the centre's ray towards that edge, clockwise or not).
void AddFilledQuads(Rect rect, FillMethod method, int origin, float amount, bool clockwise, std::vector<UiQuad>& out);

// Cuts an axis-aligned quad to a rectangle, texture coordinates with it; false when nothing is left.
bool ClipQuad(UiQuad& quad, Rect clip);

}  // namespace engine
