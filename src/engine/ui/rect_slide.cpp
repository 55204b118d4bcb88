#include "engine/ui/rect_slide.h"

namespace engine {

Tween SlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration, const EaseSpec& ease) {
    return tweens.Value<float>(rect->anchoredPosition().x, end, duration, ease, [rect](const float& x) {
        if (rect)
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    });
}

}  // namespace engine
