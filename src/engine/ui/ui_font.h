#pragma once
// What the interface needs of a font: glyph metrics and where each glyph sits in the font's texture.
// The renderer provides one over its glyph atlas; tests can provide a fixed one. Metrics are in the font's own
// pixels at pixelSize(); text scales them to its font size.

#include <functional>
#include <string_view>

#include "engine/core/geometry.h"

namespace engine {

struct UiGlyph {
    Vec2 uvMin{0};   // upper left of the bitmap in texture coordinates
    Vec2 uvMax{0};   // lower right
    Vec2 size{0};    // bitmap size in font pixels, outline included
    Vec2 offset{0};  // from the pen on the baseline to the bitmap's lower left, y up
    float advance = 0;
};

class UiFont {
public:
    virtual ~UiFont() = default;
    virtual float pixelSize() const = 0;
    virtual float lineHeight() const = 0;  // baseline to baseline
    virtual float ascender() const = 0;    // baseline to the top of the tallest letters
    virtual const UiGlyph& Glyph(char32_t codepoint) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;
};

// Finds a font by its file name among the game's fonts, for texts that name one (a language the interface font
// cannot write); nullptr when there is no such font.
using UiFontLookup = std::function<UiFont*(std::string_view name)>;

}  // namespace engine
