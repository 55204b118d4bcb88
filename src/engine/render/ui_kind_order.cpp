/*
 * Sorts a batch's quads into runs of sprites and runs of glyphs, so each run can be drawn with one
 * program. OrderBatchByKind appends to order and runs, which the caller clears once per frame and
 * passes in for batch after batch. Screen batches are regrouped by testing bounding boxes, while
 * world batches keep their order and may extend the last run.
 */
#include "engine/render/ui_kind_order.h"

#include <algorithm>

namespace engine::render {

namespace {

struct QuadBox {
    float x0, y0, x1, y1;
    bool Overlaps(const QuadBox& other) const {
        // Strict comparisons: boxes that only share an edge do not overlap and need no new step.
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

QuadBox BoxOf(const UiMesh& mesh, std::uint32_t quad) {
    // Starts inside out, so the first corner replaces all four bounds.
    QuadBox box{1e30f, 1e30f, -1e30f, -1e30f};
    for (std::uint32_t k = 0; k < 4; ++k) {
        const Vec3& p = mesh.vertices[quad * 4 + k].position;
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
}

// The first vertex speaks for all four of the quad.
bool IsGlyph(const UiMesh& mesh, std::uint32_t quad) {
    return mesh.vertices[quad * 4].effect[0] > 127;
}

// Whether one draw call could take both batches' quads: the same textures, space and clip.
bool DrawsAlike(const UiBatch& a, const UiBatch& b) {
    // Clip rectangles matter only when both batches are clipped.
    const bool sameClip = a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
    return a.sheet == b.sheet && a.hasSprites == b.hasSprites && a.picture == b.picture && a.font == b.font &&
           a.world == b.world && a.overModels == b.overModels && sameClip;
}

void AddRun(std::vector<UiKindRun>& runs, bool glyphs, std::uint32_t first, std::uint32_t count) {
    if (count > 0)
        runs.push_back({glyphs, first, count});
}

}  // namespace

void OrderBatchByKind(const UiMesh& mesh, const UiBatch& batch, std::vector<std::uint32_t>& order,
                      std::vector<UiKindRun>& runs, const UiBatch* before) {
    const std::uint32_t end = batch.firstQuad + batch.quadCount;
    if (batch.world) {
        // A run reaches back into the batch before only if that batch's draw, with its textures, suits these quads.
        const std::size_t earlierRuns = before != nullptr && DrawsAlike(*before, batch) ? 0 : runs.size();
        for (std::uint32_t q = batch.firstQuad; q < end; ++q) {
            const bool glyph = IsGlyph(mesh, q);
            if (runs.size() == earlierRuns || runs.back().glyphs != glyph ||
                runs.back().first + runs.back().count != order.size())
                runs.push_back({glyph, static_cast<std::uint32_t>(order.size()), 0});
            order.push_back(q);
            ++runs.back().count;
        }
        return;
    }
    std::vector<std::uint32_t> sprites, glyphs;
    std::vector<QuadBox> glyphBoxes;
    // Writes the step's sprites, then its glyphs, and empties the lists for the next step.
    auto closeStep = [&] {
        const auto first = static_cast<std::uint32_t>(order.size());
        order.insert(order.end(), sprites.begin(), sprites.end());
        order.insert(order.end(), glyphs.begin(), glyphs.end());
        AddRun(runs, false, first, static_cast<std::uint32_t>(sprites.size()));
        AddRun(runs, true, first + static_cast<std::uint32_t>(sprites.size()),
               static_cast<std::uint32_t>(glyphs.size()));
        sprites.clear();
        glyphs.clear();
        glyphBoxes.clear();
    };
    for (std::uint32_t q = batch.firstQuad; q < end; ++q) {
        const QuadBox box = BoxOf(mesh, q);
        if (IsGlyph(mesh, q)) {
            glyphs.push_back(q);
            glyphBoxes.push_back(box);
            continue;
        }
        // Take sprite 0, glyph 1, sprite 2 beside the glyph and sprite 3 over it. Sprite 3 closes
        // the step, so the order is 0, 2, 1, 3, in runs of 2 sprites, 1 glyph and 1 sprite.
        if (std::any_of(glyphBoxes.begin(), glyphBoxes.end(), [&](const QuadBox& g) { return g.Overlaps(box); }))
            closeStep();
        sprites.push_back(q);
    }
    // The last step has no overlapping sprite to close it.
    closeStep();
}

}  // namespace engine::render
