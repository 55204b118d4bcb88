/*
 * Adapts the glyph atlas to the interface's font type, copying each glyph's metrics into a cache
 * at its first request.
 */
#include "engine/render/ui_glyph_font.h"

namespace engine::render {

UiGlyphFont::UiGlyphFont(const std::filesystem::path& fontFile, int pixelSize, int outlinePixels, int atlasSize)
    : atlas_(fontFile, pixelSize, outlinePixels, atlasSize) {}

const UiGlyph& UiGlyphFont::Glyph(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end())
        return found->second;
    const render::Glyph& g = atlas_.Get(codepoint);
    UiGlyph out;
    out.uvMin = g.uvMin;
    out.uvMax = g.uvMax;
    out.size = g.size;
    out.offset = g.offset;
    out.advance = g.advance;
    // References into an unordered_map survive later insertions, so glyphs handed out earlier stay
    // valid.
    return glyphs_.emplace(codepoint, out).first->second;
}

}  // namespace engine::render
