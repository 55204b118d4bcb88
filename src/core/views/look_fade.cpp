#include "core/views/look_fade.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_builders.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"

namespace look_fade {

engine::Tween Fade(engine::TweenManager& tweens, engine::SceneObject& object, float to, float duration,
                   const engine::EaseSpec& ease) {
    if (auto* graphic = object.GetBehaviour<engine::Graphic>()) {
        engine::Ref<engine::Graphic> image(graphic);
        return engine::tweens::Fade(
            tweens, [image] { return image ? image->alpha() : 0.0f; },
            [image](float a) {
                if (image)
                    image->SetAlpha(a);
            },
            to, duration, ease);
    }
    auto* renderer = object.GetBehaviour<engine::render::MeshRenderer>();
    engine::render::Material* own = renderer != nullptr ? renderer->material() : nullptr;
    if (own == nullptr)
        return {};
    own->SetTransparent(true);
    engine::Ref<engine::render::MeshRenderer> ref(renderer);
    auto material = [ref]() -> engine::render::Material* { return ref ? ref->material() : nullptr; };
    return engine::tweens::Fade(
        tweens,
        [material] {
            engine::render::Material* m = material();
            return m != nullptr ? m->color().a : 0.0f;
        },
        [material](float a) {
            if (engine::render::Material* m = material()) {
                engine::Color c = m->color();
                c.a = a;
                m->SetColor(c);
            }
        },
        to, duration, ease);
}

}  // namespace look_fade
