/*
 * Draws the puff from the progress value alone, with no stored dots: Play starts the progress, and
 * Populate derives position, size and opacity from it.
 */
#include "engine/ui/ui_burst.h"

#include <cmath>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

void UiBurst::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Field("count", count);
    b.Field("duration", duration);
    b.Field("distance", distance);
    b.Field("dotSize", dotSize);
}

// On the game clock; the flight draws its own curve over the linear progress.
void UiBurst::Play() {
    progress_.Play(world().TryService<TweenManager>(), duration, *this, false);
}

void UiBurst::Populate(UiPainter& painter) const {
    if (progress() >= 1.0f || count <= 0 || painter.sprites() == nullptr)
        return;
    const Sprite* dot = painter.sprites()->Find("circle");
    const Rect local = painter.rect().localRect();
    const Vec2 centre{local.x + local.width * 0.5f, local.y + local.height * 0.5f};
    // Fast at first, then slowing: at half progress the dots have covered 0.75 of the distance,
    // 67.5 units out of 90, and have shrunk to 0.7 of their size.
    const float flown = distance * EvaluateEase(Ease::OutQuad, progress());
    const float size = dotSize * (1.0f - 0.6f * progress());
    Color tint = color;
    tint.a *= 1.0f - progress();
    std::vector<UiQuad> quads;
    for (int i = 0; i < count; ++i) {
        // The half step turns the ring: eight dots stand at 22.5 degrees, 67.5 degrees and so on,
        // 45 apart.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle)} * flown;
        // Emptied for each dot, or the earlier dots would be drawn again.
        quads.clear();
        AddSimpleQuad({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, quads);
        for (const UiQuad& q : quads)
            painter.AddSprite(dot, q, tint);
    }
}

}  // namespace engine
