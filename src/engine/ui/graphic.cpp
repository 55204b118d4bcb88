/*
 * Decides which canvas points hit a graphic and draws the spotlight mask. A plain graphic is hit
 * anywhere in its rectangle, while the mask subtracts its hole, so touches there are not caught by
 * it. Hit test and drawing both measure the hole from the rectangle's lower left corner and must
 * agree on that.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

UiRect* Graphic::rect() const {
    return object().GetBehaviour<UiRect>();
}

void Graphic::Bind(FieldBinder& b) {
    b.Field("color", color);
    b.Field("raycastTarget", raycastTarget);
}

void SpotlightMask::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Field("holeCenter", holeCenter);
    b.Field("holeSize", holeSize);
    b.Field("circular", circular);
    b.Field("softness", softness);
}

bool Graphic::HitTest(Vec2 canvasPoint) const {
    UiRect* r = rect();
    return r != nullptr && r->ContainsCanvasPoint(canvasPoint);
}

bool SpotlightMask::InHole(Vec2 canvasPoint) const {
    UiRect* r = rect();
    if (r == nullptr)
        return false;
    Rect local = r->localRect();
    Vec2 fromCorner = r->CanvasToLocal(canvasPoint) - Vec2(local.x, local.y);
    Vec2 half = holeSize * 0.5f;
    // An empty hole contains nothing, and leaving here keeps the division below from dividing by
    // zero.
    if (half.x <= 0 || half.y <= 0)
        return false;
    // Scaled so that the hole's edge lies at 1. With a 200 x 100 hole, a point 80 right and 40 up
    // of the centre gives (0.8, 0.8): inside a box, but outside the round shape as 1.28 > 1.
    Vec2 d = (fromCorner - holeCenter) / half;
    return circular ? glm::dot(d, d) <= 1.0f : (std::abs(d.x) <= 1.0f && std::abs(d.y) <= 1.0f);
}

bool SpotlightMask::HitTest(Vec2 canvasPoint) const {
    return Graphic::HitTest(canvasPoint) && !InHole(canvasPoint);
}

}  // namespace engine

namespace engine {

void SpotlightMask::Populate(UiPainter& painter) const {
    Rect local = painter.rect().localRect();
    const UiSpriteSet* sprites = painter.sprites();
    Vec2 half = holeSize * 0.5f;
    auto veil = [&](Vec2 lo, Vec2 hi) {
        std::vector<UiQuad> quads;
        if (hi.x - lo.x > 0 && hi.y - lo.y > 0)
            AddSimpleQuad({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, quads);
        for (const UiQuad& q : quads)
            painter.AddSprite(nullptr, q, color);
    };
    Vec2 lo{local.x, local.y}, hi{local.x + local.width, local.y + local.height};
    if (half.x <= 0 || half.y <= 0 || sprites == nullptr) {
        veil(lo, hi);
        return;
    }
    Vec2 centre = lo + holeCenter;
    // The round spot is clear inside 0.62 of its radius and fades to solid at the rim.
    Vec2 reach = circular ? half / 0.62f : half + Vec2(std::max(softness, 0.0f));
    Vec2 boxLo = glm::clamp(centre - reach, lo, hi), boxHi = glm::clamp(centre + reach, lo, hi);
    std::vector<UiQuad> quads;
    // Not clamped, so a hole near the edge keeps its shape and the quads are clipped instead. A
    // round hole 124 wide has half 62 and reach 100, giving a box 200 wide.
    Rect box{centre.x - reach.x, centre.y - reach.y, reach.x * 2, reach.y * 2};
    if (circular) {
        AddSimpleQuad(box, quads);
    } else {
        float fraction = 40.0f / 96.0f;  // the spot_box sprite's border
        float s = std::max(softness, 0.0f);
        AddSlicedQuads(box, Vec4(s), Vec4(fraction), false, quads);
    }
    const Sprite* spot = sprites->Find(circular ? "spot_round" : "spot_box");
    for (UiQuad& q : quads)
        if (ClipQuad(q, local))
            painter.AddSprite(spot, q, color);
    // Full-width strips below and above, then the sides between them. They must not overlap, or a
    // translucent colour would show darker there.
    veil(lo, {hi.x, boxLo.y});
    veil({lo.x, boxHi.y}, hi);
    veil({lo.x, boxLo.y}, {boxLo.x, boxHi.y});
    veil({boxHi.x, boxLo.y}, {hi.x, boxHi.y});
}

}  // namespace engine
