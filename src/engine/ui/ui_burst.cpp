#include "engine/ui/ui_burst.h"

#include <algorithm>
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

void UiBurst::Play() {
    tween_.Kill();
    progress_ = 0.0f;
    auto* tweens = world().TryService<TweenManager>();
    if (tweens == nullptr) {
        progress_ = 1.0f;
        return;
    }
    Ref<UiBurst> self(this);
    // Linear here: the flight's own curve is drawn from the progress.
    tween_ = tweens->Value<float>(0.0f, 1.0f, std::max(duration, 0.01f), Ease::Linear, [self](float t) {
        if (UiBurst* live = self.get())
            live->progress_ = t;
    });
    tween_.SetLink(Ref<Object>(this));
}

void UiBurst::Stop() {
    tween_.Kill();
    progress_ = 1.0f;
}

void UiBurst::Populate(UiPainter& painter) const {
    if (progress_ >= 1.0f || count <= 0 || painter.sprites() == nullptr)
        return;
    const Sprite* dot = painter.sprites()->Find("circle");
    const Rect local = painter.rect().localRect();
    const Vec2 centre{local.x + local.width * 0.5f, local.y + local.height * 0.5f};
    const float flown = distance * EvaluateEase(Ease::OutQuad, progress_);
    const float size = dotSize * (1.0f - 0.6f * progress_);
    Color tint = color;
    tint.a *= 1.0f - progress_;
    std::vector<UiQuad> quads;
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle)} * flown;
        quads.clear();
        AddSimpleQuad({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, quads);
        for (const UiQuad& q : quads)
            painter.AddSprite(dot, q, tint);
    }
}

}  // namespace engine
