#pragma once
// Sliding an interface rectangle sideways, as panels and offers come in and go out.

#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// From the rectangle's anchored x now to `end`; once the rectangle is destroyed the tween leaves it alone.
Tween SlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration, const EaseSpec& ease);

}  // namespace engine
