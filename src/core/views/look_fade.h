#pragma once
// Fading what a scene object shows, whatever it is drawn with: an interface graphic fades its colour's alpha, a box
// model the alpha of its renderer's own material, which from then on blends with what is behind it (an opaque
// surface cannot fade). The fade starts from the alpha the look has when the tween starts.

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_driver.h"

namespace engine {
class SceneObject;
class TweenManager;
}  // namespace engine

namespace look_fade {

// How to read and write the look's alpha; both empty when the object has neither a graphic nor a box model. A box
// model's material is made to blend as this is asked for.
struct Alpha {
    engine::TweenGetter<float> get;
    engine::TweenSetter<float> set;
    explicit operator bool() const { return static_cast<bool>(set); }
};
Alpha AlphaOf(engine::SceneObject& object);

// A tween of the look's alpha to `to`; an empty tween when the object has neither a graphic nor a box model.
engine::Tween Fade(engine::TweenManager& tweens, engine::SceneObject& object, float to, float duration,
                   const engine::EaseSpec& ease);

}  // namespace look_fade
