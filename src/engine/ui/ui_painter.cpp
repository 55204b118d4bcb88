/*
 * Takes quads in an element's own space and appends them to the shared mesh, four vertices each.
 * Begin fixes the canvas, element and inherited state, and the Add methods then funnel sprites,
 * camera pictures and glyphs into Emit. Emit transforms, culls and tints a quad, then either
 * extends the last batch or opens a new one. Quads keep the order in which they were added, so
 * later ones paint over earlier ones.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/color_bytes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

// Must run before anything is added or converted, since the canvas and element pointers start out
// null. Both are kept by address and must outlive the drawing of this element. The matrix is
// combined here once, so the element's layout has to be finished by now; canvasAdjust stands on
// the left and therefore acts after it.
void UiPainter::Begin(const Canvas& canvas, const UiRect& rect, const PaintState& state) {
    overModels_ = canvas.mode == Canvas::Mode::World && canvas.keepClearOfHud && !LiesFlat(canvas);
    canvas_ = &canvas;
    rect_ = &rect;
    state_ = state;
    toCanvas_ = state.canvasAdjust * rect.toCanvas();
}

Vec2 UiPainter::ToCanvas(Vec2 local) const {
    return Vec2(toCanvas_ * glm::vec3(local, 1.0f));
}

Vec3 UiPainter::ToOutput(Vec2 local) const {
    Vec2 p = ToCanvas(local);
    if (canvas_->mode == Canvas::Mode::World)
        return canvas_->CanvasToWorld(p);
    return Vec3(canvas_->CanvasToScreen(p), 0.0f);
}

void UiPainter::AddSprite(const Sprite* sprite, const UiQuad& quad, Color color) {
    // Plain rectangles borrow the white sprite so that they can share a batch with other sprites
    // of its sheet. Without a sprite set the sheet stays null, which the batch draws as plain
    // white.
    if (sprite == nullptr && sprites_ != nullptr)
        sprite = &sprites_->white();
    Vec2 uv[4];
    for (int k = 0; k < 4; ++k)
        uv[k] = sprite != nullptr ? sprite->UvAt(quad.uv[k]) : quad.uv[k];
    Emit(sprite != nullptr ? &sprite->sheet() : nullptr, nullptr, quad.position, uv, color, {}, false);
}

void UiPainter::AddPicture(int picture, const UiQuad& quad, Color color) {
    Emit(nullptr, nullptr, quad.position, quad.uv, color, {}, false, picture);
}

void UiPainter::AddGlyph(UiFont& font, const UiQuad& quad, Color fill, Color outline) {
    Emit(nullptr, &font, quad.position, quad.uv, fill, outline, true);
}

void UiPainter::Emit(const SpriteSheet* sheet, UiFont* font, const Vec2 (&position)[4], const Vec2 (&uv)[4],
                     Color color, Color outline, bool glyph, int picture) {
    bool world = canvas_->mode == Canvas::Mode::World;
    UiVertex v[4];
    Vec2 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 4; ++k) {
        v[k].position = ToOutput(position[k]);
        lo = glm::min(lo, Vec2(v[k].position));
        hi = glm::max(hi, Vec2(v[k].position));
    }
    // Tests the quad's bounding box; one that only touches the edge is dropped too. With a clip
    // from x 100 to 150, a quad starting at 150 goes, while one starting at 149 is kept whole and
    // left to the scissor. World positions are not pixels, so they skip this.
    if (!world && state_.clipped) {
        const Rect& c = state_.clip;
        if (hi.x <= c.x || hi.y <= c.y || lo.x >= c.x + c.width || lo.y >= c.y + c.height)
            return;  // wholly clipped away
    }
    Color tinted{color.r * state_.tint.x, color.g * state_.tint.y, color.b * state_.tint.z, color.a * state_.alpha};
    Color outlineTinted{outline.r * state_.tint.x, outline.g * state_.tint.y, outline.b * state_.tint.z,
                        outline.a * state_.alpha};
    // A glyph with a transparent fill still shows through its outline, so it is dropped only when
    // both are invisible.
    if (tinted.a <= 0 && (!glyph || outlineTinted.a <= 0))
        return;
    PackColor(tinted, v[0].color);
    PackColor(outlineTinted, v[0].outline);
    v[0].effect[0] = glyph ? 255 : 0;
    v[0].effect[1] = ColorByte(state_.greyscale);
    v[0].uv = uv[0];
    for (int k = 1; k < 4; ++k) {
        std::copy_n(v[0].color, 4, v[k].color);
        std::copy_n(v[0].outline, 4, v[k].outline);
        std::copy_n(v[0].effect, 4, v[k].effect);
        v[k].uv = uv[k];
    }
    // Read before the vertices go in: with 12 vertices in the mesh the new quad is number 3.
    auto quadIndex = static_cast<std::uint32_t>(mesh_.quadCount());
    mesh_.vertices.insert(mesh_.vertices.end(), v, v + 4);

    bool clipped = !world && state_.clipped;
    if (!mesh_.batches.empty()) {
        // Only the last batch may grow, as joining an earlier one would change the paint order.
        // Sheet A, a glyph, then sheet A again make one batch; a sprite of sheet B opens the next.
        UiBatch& last = mesh_.batches.back();
        bool sameClip = last.clipped == clipped && (!clipped || last.clip == state_.clip);
        // hasSprites tells a batch with no sprite quads yet, which can take any sheet, from one
        // whose null sheet means plain white.
        bool sheetFits = glyph || !last.hasSprites || (last.sheet == sheet && last.picture == picture);
        bool fontFits = !glyph || last.font == nullptr || last.font == font;
        if (last.world == world && last.overModels == overModels_ && sameClip && sheetFits && fontFits &&
            last.firstQuad + last.quadCount == quadIndex) {
            if (!glyph) {
                last.sheet = sheet;
                last.picture = picture;
                last.hasSprites = true;
            } else {
                last.font = font;
            }
            ++last.quadCount;
            return;
        }
    }
    UiBatch batch;
    batch.sheet = sheet;
    batch.hasSprites = !glyph;
    batch.picture = glyph ? 0 : picture;
    batch.font = font;
    batch.world = world;
    batch.overModels = world && overModels_;
    batch.clipped = clipped;
    batch.clip = state_.clip;
    batch.firstQuad = quadIndex;
    batch.quadCount = 1;
    mesh_.batches.push_back(batch);
}

}  // namespace engine
