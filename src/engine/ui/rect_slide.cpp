#include "engine/ui/rect_slide.h"

namespace engine {

Tween SlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration, const EaseSpec& ease) {
    return tweens.Value<float>(rect->anchoredPosition().x, end, duration, ease, [rect](const float& x) {
        if (rect)
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    });
}

Tween RestartSlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration,
                            const EaseSpec& ease) {
    const ObjectId id = rect->object().id();
    tweens.KillTarget(id);
    Tween slide = SlideAnchoredX(tweens, rect, end, duration, ease);
    slide.SetTarget(id);
    return slide;
}

}  // namespace engine
