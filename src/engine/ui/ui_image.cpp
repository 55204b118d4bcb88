/*
 * Builds an image's quads and hands them to the painter. Populate takes the laid-out rectangle,
 * BuildQuads turns it into plain, 9-slice or filled geometry by image type, and the painter maps
 * the sprite fractions to sheet coordinates. The geometry comes from the image's own sprite, while
 * the sprite drawn with it may be swapped afterwards.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/ui/sprite.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

void UiImage::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Optional("sprite", sprite, "without one the image is a plain rectangle of its colour");
    b.Field("imageType", type);  // "type" names the behaviour in data
    b.Field("preserveAspect", preserveAspect);
    b.Field("fillCenter", fillCenter);
    b.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    b.Field("fillMethod", fillMethod);
    b.Field("fillOrigin", fillOrigin);
    b.Field("fillClockwise", fillClockwise);
    // Binding goes through a local copy so that a value from data passes the same clamp as one set
    // by code: 1.5 is stored as 1, -0.2 as 0.
    float amount = fillAmount_;
    b.Field("fillAmount", amount);
    SetFillAmount(amount);
}

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::AddSliced(Rect local, const Sprite& s, std::vector<UiQuad>& out) const {
    SpriteBorder b = s.border();
    // With a sprite of 100 pixels per unit, multiplier 1 makes a border pixel one canvas unit;
    // multiplier 2 gives 100 / 200 = 0.5, so a 10 pixel border takes 5 units. The floor keeps a
    // zero or negative multiplier from dividing by zero or turning the borders inside out.
    float unitsPerPixel = 100.0f / (s.pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-3f));
    Vec4 border = Vec4(b.left, b.bottom, b.right, b.top) * unitsPerPixel;
    // The same cuts measured on the sprite, in the same order as border and independent of the
    // multiplier: 12 pixels of a 48 pixel wide sprite is 0.25.
    Vec4 fractions{b.left / s.size().x, b.bottom / s.size().y, b.right / s.size().x, b.top / s.size().y};
    AddSlicedQuads(local, border, fractions, fillCenter, out);
}

void UiImage::BuildQuads(Rect local, std::vector<UiQuad>& out) const {
    const Sprite* s = sprite.get();
    // Fitting comes before the switch so that a fill is measured on the fitted rectangle, not the
    // full one. Sliced images ignore preserveAspect.
    if (preserveAspect && s != nullptr && type != Type::Sliced)
        local = FitAspect(local, s->size().x / s->size().y);
    switch (type) {
        case Type::Simple:
            AddSimpleQuad(local, out);
            return;
        case Type::Sliced:
            if (s == nullptr || !s->border().any())
                AddSimpleQuad(local, out);
            else
                AddSliced(local, *s, out);
            return;
        case Type::Filled: {
            // A radial fill is not a single rectangle and cannot serve as the cut below, so it
            // stretches the sprite even when that has borders.
            bool straight = fillMethod != FillMethod::Radial360;
            if (!straight || s == nullptr || !s->border().any()) {
                AddFilledQuads(local, fillMethod, fillOrigin, fillAmount_, fillClockwise, out);
                return;
            }
            // A bar drawn from a 9-slice keeps its rounded ends: slice the whole, cut the slices to the fill.
            std::vector<UiQuad> filled, sliced;
            AddFilledQuads(local, fillMethod, fillOrigin, fillAmount_, fillClockwise, filled);
            if (filled.empty())
                return;
            // Corner 0 is the lower left and corner 2 the upper right. A horizontal fill of 0.25
            // on a bar 200 units wide leaves a cut 50 units wide.
            Rect cut{filled[0].position[0].x, filled[0].position[0].y,
                     filled[0].position[2].x - filled[0].position[0].x,
                     filled[0].position[2].y - filled[0].position[0].y};
            AddSliced(local, *s, sliced);
            for (UiQuad& q : sliced)
                if (ClipQuad(q, cut))
                    out.push_back(q);
            return;
        }
    }
}

void UiImage::Populate(UiPainter& painter) const {
    std::vector<UiQuad> quads;
    BuildQuads(painter.rect().localRect(), quads);
    // A held button's face shows its sunk-in look where the sprite set has one of the same size and slices.
    const Sprite* drawn = sprite.get();
    // The quads are already built and hold fractions of a sprite, so they serve either face; when
    // Find has no match the normal one stays.
    if (painter.state().pressed && drawn != nullptr && painter.sprites() != nullptr)
        if (const Sprite* sunk = painter.sprites()->Find(drawn->name() + "_pressed"))
            drawn = sunk;
    for (const UiQuad& quad : quads)
        painter.AddSprite(drawn, quad, color);
}

}  // namespace engine
