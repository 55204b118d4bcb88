#pragma once
// Lays out marked-up text in a box: word wrapping, explicit line breaks, alignment, and a best fit that shrinks
// every size in step until the text fits inside the box. Works on font metrics alone, so it runs headless.
//
// Promises:
// - With wrapping, lines break at spaces; a word wider than the box breaks between letters only when it cannot
//   fit otherwise (with best fit, shrinking is tried first).
// - With best fit, the result uses the largest scale not above 1 (and not below minSize / fontSize) at which all
//   lines fit the box's width and height; `fits` tells whether even the smallest scale left text outside.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/field_binder.h"
#include "engine/ui/image_geometry.h"

namespace engine {

class UiFont;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
inline std::span<const EnumName> EnumNames(TextAlign) {
    static constexpr EnumName names[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
    return names;
}
inline std::span<const EnumName> EnumNames(TextVerticalAlign) {
    static constexpr EnumName names[] = {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
    return names;
}

struct TextSettings {
    float fontSize = 48;  // canvas units per em
    Color color{};
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 12;
    float lineSpacing = 1.0f;

    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    UiQuad quad;  // positions in the box's units, texture coordinates in the font's texture
    Color color;
    char32_t code;
};

struct LaidLine {
    float width = 0;
    float height = 0;
    float baseline = 0;  // y of the baseline
    int glyphCount = 0;  // characters on the line, spaces included
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float scale = 1;  // the best-fit factor applied to every size
    Vec2 size{0};     // width of the widest line, height of all lines
    bool fits = true;
};

TextLayoutResult LayoutText(UiFont& font, std::string_view markup, Rect box, const TextSettings& settings);

}  // namespace engine
