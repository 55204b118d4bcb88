#pragma once
// Packs small pixel patterns into one texture so a whole model (or all terrain blocks) draws with one texture.
// Each pattern gets a one-texel border copied from its edge, so filtering never bleeds in a neighbour.

#include <vector>

#include "engine/render/box_model.h"
#include "engine/render/image.h"

namespace engine::render {

struct AtlasRect {
    Vec2 uvMin{0};  // the pattern's top-left corner in texture coordinates (v from the top row)
    Vec2 uvMax{1};
};

class TexelAtlas {
public:
    explicit TexelAtlas(int width = 128) : width_(width) {}

    // Returns the index of the slot; identical patterns share one.
    int Add(const PixelPattern& pattern);
    // Lays out the image (height a power of two) and the rectangles of every slot.
    Image Build();
    const AtlasRect& rect(int slot) const { return rects_[static_cast<size_t>(slot)]; }
    int slotCount() const { return static_cast<int>(patterns_.size()); }

private:
    struct Placement {
        int x = 0, y = 0;
    };
    int width_;
    std::vector<PixelPattern> patterns_;
    std::vector<AtlasRect> rects_;
};

}  // namespace engine::render
