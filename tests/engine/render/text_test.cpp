/*
 * Rasterises glyphs of one font into a GlyphAtlas and checks its pixels, then passes an atlas to
 * LayoutText and checks the vertices and sizes that come back. The font is read from the build
 * folder, so the assets have to be there before the tests run.
 */
#include <gtest/gtest.h>

#include "engine/render/glyph_atlas.h"
#include "engine/render/render_error.h"
#include "engine/render/text.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

std::filesystem::path Font() {
    return testing::BuildFolder() / "assets" / "fonts" / "LeagueSpartan-Bold.otf";
}

TEST(GlyphAtlas, OutlineCoversMoreThanTheFill) {
    GlyphAtlas atlas(Font(), 32, 3, 256);
    const Glyph& glyph = atlas.Get(U'O');
    EXPECT_GT(glyph.advance, 10.0f);
    int fill = 0, outline = 0;
    const Image& image = atlas.image();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Channel 0 holds the fill and channel 1 the outline; a pixel counts once it is above
            // 128.
            fill += image.pixel(x, y)[0] > 128 ? 1 : 0;
            outline += image.pixel(x, y)[1] > 128 ? 1 : 0;
        }
    EXPECT_GT(fill, 50);
    EXPECT_GT(outline, fill * 3 / 2);
    EXPECT_EQ(&atlas.Get(U'O'), &glyph) << "rasterised once";
}

TEST(GlyphAtlas, FailsClearlyForAMissingFontOrAFullAtlas) {
    EXPECT_THROW(GlyphAtlas("/nonexistent/font.otf", 32, 2), RenderError);
    GlyphAtlas tiny(Font(), 48, 2, 64);
    // The loop sits inside the checked statement because any letter may be the one that no longer
    // fits.
    EXPECT_THROW(
        {
            for (char32_t c = U'A'; c <= U'Z'; ++c)
                tiny.Get(c);
        },
        RenderError);
}

TEST(Text, LaysOutLinesAlignedAndScaled) {
    GlyphAtlas atlas(Font(), 32, 2, 256);
    TextStyle style;
    style.size = 10;
    style.align = TextAlign::Left;
    TextLayout one = LayoutText(atlas, "W", style), two = LayoutText(atlas, "WW", style);
    EXPECT_EQ(one.vertices.size(), 4U);
    EXPECT_GT(two.size.x, one.size.x * 1.8f);
    // Two lines at size 10 give a height of 20.
    EXPECT_FLOAT_EQ(LayoutText(atlas, "A\nB", style).size.y, 20.0f);
    EXPECT_EQ(LayoutText(atlas, "a b", style).vertices.size(), 8U) << "a space adds no quad";

    style.align = TextAlign::Center;
    TextLayout centred = LayoutText(atlas, "HH", style);
    float lo = 1e9f, hi = -1e9f;
    for (const SpriteVertex& v : centred.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    // Text centred on x = 0 has edges that mirror each other.
    EXPECT_NEAR(lo, -hi, 1.5f);
}

}  // namespace
}  // namespace engine::render
