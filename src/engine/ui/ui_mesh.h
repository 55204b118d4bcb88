#pragma once
// The interface's drawing, gathered without GL: quads of vertices in screen pixels (y up) or, for world canvases,
// in world units, and batches that the renderer draws one call each.
//
// A batch may mix sprite quads of one sheet with glyph quads of one font (the shader picks per vertex), so a
// canvas costs one draw call for each clip region unless it uses several sheets or fonts.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class SpriteSheet;
class UiFont;

struct UiVertex {
    Vec3 position{0};
    Vec2 uv{0};
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint8_t outline[4] = {0, 0, 0, 0};  // glyphs: the outline colour
    std::uint8_t effect[4] = {0, 0, 0, 0};   // [0] 255 for a glyph, [1] greyscale amount
};

struct UiBatch {
    const SpriteSheet* sheet = nullptr;  // sprite quads sample it; nullptr means a plain white texture
    bool hasSprites = false;
    int picture = 0;         // sprite quads sample this camera picture instead of the sheet; 0 for none
    UiFont* font = nullptr;  // glyph quads sample its texture
    bool world = false;      // positions are world units, drawn with the camera
    // A world label that stands up (a price, a count, a timer) is drawn over the models in front of it, so that a
    // roof between it and the camera never hides what the player must read; one lying on the ground is not.
    bool overModels = false;
    bool clipped = false;
    Rect clip;  // scissor in screen pixels when clipped
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct UiMesh {
    std::vector<UiVertex> vertices;  // four a quad: lower left, lower right, upper right, upper left
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    std::size_t quadCount() const { return vertices.size() / 4; }
};

}  // namespace engine
