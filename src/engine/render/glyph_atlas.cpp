/*
 * Turns characters into bitmaps packed in rows into one image, and records for each where it lies
 * and how to place it. Get looks in the map first and calls Rasterise for a new character, which
 * draws into the image and marks it dirty. The texture method later uploads the whole image once,
 * however many glyphs were added since, so text can be measured and rasterised before a GL context
 * exists. Fetch the glyphs of a text before calling it, or the new ones are absent from the
 * texture.
 */
#include "engine/render/glyph_atlas.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>

#include "engine/render/render_error.h"
#include "engine/render/texture.h"

namespace engine::render {

// The stroker and the face belong to the library, so they are released before it. The null checks
// matter when the atlas constructor throws halfway: this member is already built, so its
// destructor runs with some handles still unset.
struct GlyphAtlas::FreeTypeState {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    ~FreeTypeState() {
        if (stroker != nullptr)
            FT_Stroker_Done(stroker);
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

GlyphAtlas::GlyphAtlas(const std::filesystem::path& fontFile, int pixelSize, int outlinePixels, int atlasSize)
    : ft_(std::make_unique<FreeTypeState>()),
      pixelSize_(pixelSize),
      outline_(std::max(outlinePixels, 0)),
      image_(atlasSize, atlasSize) {
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw RenderError("FreeType does not start");
    if (FT_New_Face(ft_->library, fontFile.string().c_str(), 0, &ft_->face) != 0)
        throw RenderError("cannot read the font " + fontFile.string());
    FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize));
    FT_Stroker_New(ft_->library, &ft_->stroker);
    // The stroker's radius is in 1/64 pixel, so an outline of 2 pixels is passed as 128.
    FT_Stroker_Set(ft_->stroker, static_cast<FT_Fixed>(outline_) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Scaled metrics are in 1/64 pixel too: a height of 1216 gives a line of 19 pixels. They
    // depend on the pixel size set above.
    lineHeight_ = static_cast<float>(ft_->face->size->metrics.height) / 64.0f;
    ascender_ = static_cast<float>(ft_->face->size->metrics.ascender) / 64.0f;
}

// Defined here, where FreeTypeState and Texture are complete types, as the unique_ptr members need
// in order to delete them.
GlyphAtlas::~GlyphAtlas() = default;

// The reference stays valid while further glyphs are added, since an unordered_map does not move
// its elements when it grows.
const Glyph& GlyphAtlas::Get(char32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end())
        return found->second;
    if (const Glyph* glyph = Rasterise(codepoint))
        return *glyph;
    // This recursion ends, because Rasterise returns null just for characters other than '?'. The
    // fallback is not stored under the missing character, so each request for it asks the font
    // again.
    return Get(U'?');
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) {
    if (!FT_HAS_KERNING(ft_->face))
        return 0;
    FT_Vector delta{};
    FT_Get_Kerning(ft_->face, FT_Get_Char_Index(ft_->face, left), FT_Get_Char_Index(ft_->face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

namespace {
// Renders a glyph (optionally stroked) to an 8-bit bitmap; the caller frees the returned glyph.
FT_BitmapGlyph RenderGlyph(FT_GlyphSlot slot, FT_Stroker stroker) {
    FT_Glyph glyph = nullptr;
    // This takes a copy out of the slot, so the same loaded glyph can be rendered twice, once
    // plain and once stroked.
    if (FT_Get_Glyph(slot, &glyph) != 0)
        return nullptr;
    // The last argument makes FreeType destroy the input glyph on success and put the result in
    // its place; on failure the input is still ours to free.
    if (stroker != nullptr && FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) != 0) {
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    return reinterpret_cast<FT_BitmapGlyph>(glyph);
}
}  // namespace

const Glyph* GlyphAtlas::Rasterise(char32_t codepoint) {
    FT_UInt index = FT_Get_Char_Index(ft_->face, codepoint);
    if (index == 0 && codepoint != U'?')
        return nullptr;
    // Embedded bitmaps are refused because the stroker works on outlines.
    if (FT_Load_Glyph(ft_->face, index, FT_LOAD_NO_BITMAP) != 0)
        throw RenderError(fmt::format("the font cannot load glyph U+{:04X}", static_cast<unsigned>(codepoint)));
    FT_BitmapGlyph fill = RenderGlyph(ft_->face->glyph, nullptr);
    FT_BitmapGlyph outer = outline_ > 0 ? RenderGlyph(ft_->face->glyph, ft_->stroker) : nullptr;
    if (fill == nullptr)
        throw RenderError(fmt::format("the font cannot render glyph U+{:04X}", static_cast<unsigned>(codepoint)));
    // The larger, outlined bitmap sets the cell's size; without an outline the fill does.
    FT_BitmapGlyph box = outer != nullptr ? outer : fill;
    int width = static_cast<int>(box->bitmap.width), height = static_cast<int>(box->bitmap.rows);

    // Rows fill from left to right with a pixel between cells, so linear filtering does not pick
    // up a neighbour. In a 512 atlas, a pen at 500 and a width of 12 make 513, so the glyph starts
    // a new row below the tallest one of this row.
    if (penX_ + width + 1 > image_.width) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + height + 1 > image_.height) {
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(fill));
        if (outer != nullptr)
            FT_Done_Glyph(reinterpret_cast<FT_Glyph>(outer));
        throw RenderError("the glyph atlas is full");
    }
    auto copy = [&](FT_BitmapGlyph source, int channel) {
        // Shifts a bitmap to its place inside the box. With a fill at left 1, top 12 and a box at
        // left -1, top 14, the fill starts 2 pixels in and 2 down.
        int dx = source->left - box->left, dy = box->top - source->top;
        for (unsigned y = 0; y < source->bitmap.rows; ++y)
            for (unsigned x = 0; x < source->bitmap.width; ++x) {
                std::uint8_t value = source->bitmap.buffer[y * static_cast<unsigned>(source->bitmap.pitch) + x];
                std::uint8_t* p = image_.pixel(penX_ + dx + static_cast<int>(x), penY_ + dy + static_cast<int>(y));
                // Taking the maximum lets the outline join the fill already in green without
                // lowering it.
                p[channel] = std::max(p[channel], value);
                p[3] = 255;
            }
    };
    copy(fill, 0);
    copy(fill, 1);
    if (outer != nullptr)
        copy(outer, 1);

    Glyph glyph;
    glyph.uvMin = {static_cast<float>(penX_) / image_.width, static_cast<float>(penY_) / image_.height};
    glyph.uvMax = {static_cast<float>(penX_ + width) / image_.width,
                   static_cast<float>(penY_ + height) / image_.height};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    // FreeType's top is measured up from the baseline, so a top of 14 and a height of 16 put the
    // lower edge at -2, below the baseline.
    glyph.offset = {static_cast<float>(box->left), static_cast<float>(box->top - height)};
    glyph.advance = static_cast<float>(ft_->face->glyph->advance.x) / 64.0f;
    FT_Done_Glyph(reinterpret_cast<FT_Glyph>(fill));
    if (outer != nullptr)
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(outer));

    penX_ += width + 1;
    rowHeight_ = std::max(rowHeight_, height);
    dirty_ = true;
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

const Texture& GlyphAtlas::texture() {
    if (!texture_) {
        texture_ = std::make_unique<Texture>(image_, TextureFilter::Linear);
        dirty_ = false;
    } else if (dirty_) {
        texture_->Update(image_);
        dirty_ = false;
    }
    return *texture_;
}

}  // namespace engine::render
