#pragma once
// The interface's font over a FreeType glyph atlas: bold outlined glyphs at one pixel size, scaled by each text.
// Metrics come without GL; the texture needs a current context.

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/render/glyph_atlas.h"
#include "engine/ui/ui_font.h"

namespace engine::render {

class UiGlyphFont final : public UiFont {
public:
    // Throws RenderError when the font cannot be read.
    UiGlyphFont(const std::filesystem::path& fontFile, int pixelSize, int outlinePixels, int atlasSize = 1024);

    float pixelSize() const override { return static_cast<float>(atlas_.pixelSize()); }
    float lineHeight() const override { return atlas_.lineHeight(); }
    float ascender() const override { return atlas_.ascender(); }
    const UiGlyph& Glyph(char32_t codepoint) override;
    float Kerning(char32_t left, char32_t right) override { return atlas_.Kerning(left, right); }

    GlyphAtlas& atlas() { return atlas_; }

private:
    GlyphAtlas atlas_;
    std::unordered_map<char32_t, UiGlyph> glyphs_;
};

}  // namespace engine::render
