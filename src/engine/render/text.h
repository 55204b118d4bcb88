#pragma once
// Text as quads of glyphs: laid out from UTF-8 with kerning and line breaks, drawn on the screen (in pixels) or in
// the world (in metres, facing the camera). Outlined bold text is the game's look: give an outline colour with
// alpha above 0.

#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_atlas.h"

namespace engine::render {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    Color fill{1, 1, 1, 1};
    Color outline{0.1f, 0.1f, 0.15f, 1};
    float size = 32;  // the height of a line: pixels on the screen, metres in the world
    TextAlign align = TextAlign::Center;
};

struct TextLayout {
    std::vector<SpriteVertex> vertices;  // four a glyph, first line's baseline at y = 0
    Vec2 size{0};                        // width of the widest line, height of all lines
};

// Glyph quads in units of `style.size` per line; lines are aligned about x = 0 as the style says.
TextLayout LayoutText(GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style);

// Screen text: `position` is the anchor of the first line's baseline, in pixels with y up.
void AddScreenText(DrawList& list, GlyphAtlas& atlas, std::string_view utf8, Vec2 position, const TextStyle& style,
                   int layer = 0);
// World text centred above `anchor` and turned to the camera.
void AddWorldText(DrawList& list, GlyphAtlas& atlas, std::string_view utf8, Vec3 anchor, const TextStyle& style,
                  int layer = 0);

}  // namespace engine::render
