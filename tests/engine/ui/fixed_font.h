#pragma once
// A font with fixed metrics for layout tests: every glyph is 6 x 10 font pixels with an advance of 6, at a pixel
// size of 10, lines 12 apart.

#include "engine/ui/ui_font.h"

namespace engine::testing {

class FixedFont final : public UiFont {
public:
    float pixelSize() const override { return 10; }
    float lineHeight() const override { return 12; }
    float ascender() const override { return 9; }
    const UiGlyph& Glyph(char32_t code) override { return code == U' ' ? space_ : glyph_; }
    float Kerning(char32_t, char32_t) override { return 0; }

private:
    UiGlyph glyph_{{0, 0}, {1, 1}, {6, 10}, {0, -2}, 6};
    UiGlyph space_{{0, 0}, {0, 0}, {0, 0}, {0, 0}, 6};
};

}  // namespace engine::testing
