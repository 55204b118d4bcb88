/*
 * Turns UTF-8 text into textured quads and queues them on a DrawList. LayoutText walks the code
 * points with a pen in atlas pixels and aligns each line once its width is known. The two Add
 * functions run the layout first, since that requests the glyphs, and only then ask the atlas for
 * its texture.
 */
#include "engine/render/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/color_bytes.h"
#include "engine/core/utf8.h"

namespace engine::render {

TextLayout LayoutText(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    std::u32string text = DecodeUtf8(utf8);
    float scale = style.size / atlas.lineHeight();
    float line = 0;
    size_t lineStart = 0;
    float penX = 0;
    char32_t previous = 0;
    auto finishLine = [&]() {
        // penX is the whole line's width here. Centred, a width of 100 shifts by -50; at scale 0.5
        // the line then spans -25 to 25 and measures 50.
        float shift = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? -penX * 0.5f : -penX;
        for (size_t v = lineStart; v < layout.vertices.size(); ++v)
            layout.vertices[v].position.x = (layout.vertices[v].position.x + shift) * scale;
        layout.size.x = std::max(layout.size.x, penX * scale);
        // Later lines start after these vertices, so no vertex is shifted or scaled twice.
        lineStart = layout.vertices.size();
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            finishLine();
            penX = 0;
            previous = 0;
            line += 1;
            continue;
        }
        const Glyph& glyph = atlas.Get(c);
        // previous is 0 at the start of a line, so kerning never reaches across a break.
        if (previous != 0)
            penX += atlas.Kerning(previous, c);
        previous = c;
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            float x0 = penX + glyph.offset.x, y0 = glyph.offset.y - line * atlas.lineHeight();
            Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const Vec2& k : corners) {
                SpriteVertex v;
                // x stays in pixels until the line is aligned; y is scaled now.
                v.position = {x0 + k.x * glyph.size.x, (y0 + k.y * glyph.size.y) * scale, 0};
                // v runs against y: the bottom corners, with k.y = 0, take uvMax.y.
                v.uv = {glyph.uvMin.x + k.x * (glyph.uvMax.x - glyph.uvMin.x),
                        glyph.uvMax.y - k.y * (glyph.uvMax.y - glyph.uvMin.y)};
                PackColor(style.fill, v.color);
                PackColor(style.outline, v.outline);
                layout.vertices.push_back(v);
            }
        }
        penX += glyph.advance;
    }
    finishLine();
    // Text without characters still counts as one line; a single break gives a height of 2 *
    // style.size.
    layout.size.y = (line + 1) * style.size;
    return layout;
}

void AddScreenText(DrawList& list, GlyphAtlas& atlas, std::string_view utf8, Vec2 position, const TextStyle& style,
                   int layer) {
    TextLayout layout = LayoutText(atlas, utf8, style);
    for (SpriteVertex& v : layout.vertices)
        v.position += Vec3(position, 0);
    list.AddQuads(atlas.texture(), layout.vertices, false, true, Vec3(0), false, layer);
}

// The quads stay relative to the anchor, which goes to the draw list on its own instead of being
// added to the vertices.
void AddWorldText(DrawList& list, GlyphAtlas& atlas, std::string_view utf8, Vec3 anchor, const TextStyle& style,
                  int layer) {
    TextLayout layout = LayoutText(atlas, utf8, style);
    list.AddQuads(atlas.texture(), layout.vertices, true, true, anchor, true, layer);
}

}  // namespace engine::render
