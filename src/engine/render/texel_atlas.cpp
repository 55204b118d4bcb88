/*
 * Gathers pixel patterns and packs them into one image. Add stores a pattern and hands out its
 * slot; Build places every stored pattern, draws it with its border and fills rects_. A slot
 * indexes patterns_, placements and rects_ alike, so the packing order never shows outside, and a
 * slot's rectangle exists only after a Build that follows its Add.
 */
#include "engine/render/texel_atlas.h"

#include <algorithm>

namespace engine::render {

namespace {
bool SamePattern(const PixelPattern& a, const PixelPattern& b) {
    return a.width == b.width && a.height == b.height && a.texels == b.texels;
}
}  // namespace

int TexelAtlas::Add(const PixelPattern& pattern) {
    for (size_t i = 0; i < patterns_.size(); ++i)
        if (SamePattern(patterns_[i], pattern))
            return static_cast<int>(i);
    patterns_.push_back(pattern);
    return static_cast<int>(patterns_.size()) - 1;
}

Image TexelAtlas::Build() {
    // Shelf packing, tallest first: patterns are tiny, so waste is small.
    std::vector<size_t> order(patterns_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return patterns_[a].height > patterns_[b].height; });
    std::vector<Placement> placements(patterns_.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t index : order) {
        const PixelPattern& p = patterns_[index];
        // A pattern wider than width_ - 2 keeps only its left columns. The 2 is the border: at
        // width 128, two 16 x 16 patterns take 18 texels each and land at (1, 1) and (19, 1).
        int w = std::min(p.width, width_ - 2) + 2, h = p.height + 2;
        if (x + w > width_) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placements[index] = {x + 1, y + 1};
        x += w;
        shelf = std::max(shelf, h);
    }
    // One shelf of 18 rows doubles the height from 1 up to 32.
    int height = 1;
    while (height < y + shelf)
        height *= 2;

    Image image(width_, height);
    rects_.assign(patterns_.size(), {});
    for (size_t i = 0; i < patterns_.size(); ++i) {
        const PixelPattern& p = patterns_[i];
        const Placement& at = placements[i];
        int w = std::min(p.width, width_ - 2);
        for (int ty = -1; ty <= p.height; ++ty) {
            for (int tx = -1; tx <= w; ++tx) {
                int sx = std::clamp(tx, 0, p.width - 1), sy = std::clamp(ty, 0, p.height - 1);
                image.Set(at.x + tx, at.y + ty, p.texels[static_cast<size_t>(sy * p.width + sx)]);
            }
        }
        rects_[i].uvMin = {static_cast<float>(at.x) / width_, static_cast<float>(at.y) / height};
        rects_[i].uvMax = {static_cast<float>(at.x + w) / width_, static_cast<float>(at.y + p.height) / height};
    }
    return image;
}

}  // namespace engine::render
