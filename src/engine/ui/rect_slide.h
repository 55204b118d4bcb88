#pragma once
// Sliding an interface rectangle sideways, as panels and offers come in and go out.

#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// From the rectangle's anchored x now to `end`; once the rectangle is destroyed the tween leaves it alone.
Tween SlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration, const EaseSpec& ease);

// The same slide for a panel that comes and goes: every tween tagged with the rectangle's object stops first, and
// the new slide carries that tag, so a later call stops it in turn.
Tween RestartSlideAnchoredX(TweenManager& tweens, const Ref<UiRect>& rect, float end, float duration,
                            const EaseSpec& ease);

// Where a panel that parks `offset` to the side of a canvas anchored on its middle stands wholly beyond the screen's
// edge: at `offset` itself on a phone held upright, further out on a screen whose canvas is wider than that offset
// allows for, so the panel neither stops half in sight as it goes nor comes in already half on.
float ParkedBeyondScreenX(const UiRect& rect, float offset);

// Puts the panel there at once, as it comes back from having gone.
void ParkBeyondScreen(UiRect& rect, float offset);

}  // namespace engine
