/*
 * Moves a rectangle along x by tweening its anchored position, and works out how far out it must
 * stand to be out of sight. A slide starts from the x the rectangle has at the call, so parking
 * has to come before sliding in.
 */
#include "engine/ui/rect_slide.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

Tween SlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration, const EaseSpec& ease) {
    // The y is read afresh at each step, so a vertical move made meanwhile is kept.
    return tweens.Value<float>(rect->anchoredPosition().x, end, duration, ease, [rect](const float& x) {
        if (rect)
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    });
}

Tween RestartSlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration,
                            const EaseSpec& ease) {
    const ObjectId id = rect->object().id();
    // Must come before the new slide is tagged, or it would stop that one too.
    tweens.KillTarget(id);
    Tween slide = SlideAnchoredX(tweens, rect, end, duration, ease);
    slide.SetTarget(id);
    return slide;
}

float ParkedBeyondScreenX(const UiRect& rect, float offset) {
    const Canvas* canvas = rect.canvas();
    if (canvas == nullptr || offset == 0.0f)
        return offset;
    // Room for what stands out past the panel's own rectangle: its close button, the ends of its title's ribbon.
    constexpr float kOverhang = 120.0f;
    const float halfPanel = rect.sizeDelta().x * std::abs(rect.object().transform().localScale().x) * 0.5f;
    // Canvas 1080 wide, panel 900 at scale 1: 540 + 450 + 120 = 1110, so -1000 becomes -1110 while
    // 1500 stays.
    const float beyond = canvas->canvasSize().x * 0.5f + halfPanel + kOverhang;
    return offset < 0.0f ? std::min(offset, -beyond) : std::max(offset, beyond);
}

void ParkBeyondScreen(UiRect& rect, float offset) {
    rect.SetAnchoredPosition({ParkedBeyondScreenX(rect, offset), rect.anchoredPosition().y});
}

}  // namespace engine
