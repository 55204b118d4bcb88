#pragma once
// Glyphs of one font at one pixel size, rasterised with FreeType into a texture on demand, each with an outline.
// The texture keeps fill coverage in red and outline coverage (the fill included) in green, so one quad a glyph
// draws both in any pair of colours.
//
// Promise: a glyph is rasterised once; a character the font lacks falls back to '?'. When the atlas is full a
// further glyph throws RenderError rather than drawing the wrong letter.

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace engine::render {

class Texture;

struct Glyph {
    Vec2 uvMin{0};  // top-left of the outlined bitmap in texture coordinates
    Vec2 uvMax{0};
    Vec2 size{0};    // pixels of the outlined bitmap
    Vec2 offset{0};  // from the pen position to the bitmap's lower-left corner, y up
    float advance = 0;
};

class GlyphAtlas {
public:
    // Throws RenderError when the font cannot be read.
    GlyphAtlas(const std::filesystem::path& fontFile, int pixelSize, int outlinePixels, int atlasSize = 512);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& Get(char32_t codepoint);
    float Kerning(char32_t left, char32_t right);

    int pixelSize() const { return pixelSize_; }
    int outlinePixels() const { return outline_; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    const Image& image() const { return image_; }
    // The GPU copy, brought up to date with any new glyphs; needs a current GL context.
    const Texture& texture();

private:
    const Glyph* Rasterise(char32_t codepoint);

    struct FreeTypeState;
    std::unique_ptr<FreeTypeState> ft_;
    int pixelSize_;
    int outline_;
    float lineHeight_ = 0;
    float ascender_ = 0;
    Image image_;
    std::unique_ptr<Texture> texture_;
    bool dirty_ = true;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine::render
