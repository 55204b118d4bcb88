/*
 * Gives UI graphics and mesh materials one pair of alpha accessors, then runs a tween over that
 * pair. AlphaOf picks the source and Fade passes its functions to the tween.
 */
#include "core/views/look_fade.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_builders.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"

namespace look_fade {

Alpha AlphaOf(engine::SceneObject& object) {
    // A graphic wins over a mesh renderer when the object has both.
    if (auto* graphic = object.GetBehaviour<engine::Graphic>()) {
        // The closures hold a reference, so if the graphic goes mid-fade, reads give 0 and writes
        // do nothing.
        engine::Ref<engine::Graphic> image(graphic);
        return {[image] { return image ? image->alpha() : 0.0f; },
                [image](float a) {
                    if (image)
                        image->SetAlpha(a);
                }};
    }
    auto* renderer = object.GetBehaviour<engine::render::MeshRenderer>();
    engine::render::Material* own = renderer != nullptr ? renderer->material() : nullptr;
    if (own == nullptr)
        return {};
    own->SetTransparent(true);
    engine::Ref<engine::render::MeshRenderer> ref(renderer);
    // The material is fetched anew on each call, so a replaced one is picked up and no stale
    // pointer is kept.
    auto material = [ref]() -> engine::render::Material* { return ref ? ref->material() : nullptr; };
    return {[material] {
                engine::render::Material* m = material();
                return m != nullptr ? m->color().a : 0.0f;
            },
            [material](float a) {
                if (engine::render::Material* m = material()) {
                    // Reading the current colour first leaves red, green and blue as they are.
                    engine::Color c = m->color();
                    c.a = a;
                    m->SetColor(c);
                }
            }};
}

engine::Tween Fade(engine::TweenManager& tweens, engine::SceneObject& object, float to, float duration,
                   const engine::EaseSpec& ease) {
    Alpha alpha = AlphaOf(object);
    // An object with nothing to fade yields an empty tween.
    if (!alpha)
        return {};
    return engine::tweens::Fade(tweens, std::move(alpha.get), std::move(alpha.set), to, duration, ease);
}

}  // namespace look_fade
