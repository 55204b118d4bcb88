#pragma once
// The order in which the interface renderer draws one batch when sprites and glyphs have programs of their own
// (a program that serves both pays for both kinds of taps on every pixel). The batch is cut into steps, each drawn
// as its sprites and then its glyphs. A sprite joins the step being built unless it overlaps one of that step's
// glyphs, which it must then cover, so it starts the next step; a glyph always joins, as glyphs come after the
// step's sprites anyway. Quads of one kind keep their order. World batches are not moved about, since their quads
// overlap by depth rather than by position: there each change of kind starts a run, and so does each batch that draws
// with other textures or state than the one before it.

#include <cstdint>
#include <vector>

#include "engine/ui/ui_mesh.h"

namespace engine::render {

struct UiKindRun {
    bool glyphs = false;
    std::uint32_t first = 0;  // into the order
    std::uint32_t count = 0;
};

// Appends the batch's quad numbers to `order` in drawing order and the runs of one kind to `runs`. A world batch
// goes on in the last run of `before`, the batch ordered just ahead of it, when both draw with the same textures
// and state, so that a crowd's bars cost one draw rather than one each.
void OrderBatchByKind(const UiMesh& mesh, const UiBatch& batch, std::vector<std::uint32_t>& order,
                      std::vector<UiKindRun>& runs, const UiBatch* before = nullptr);

}  // namespace engine::render
