#include "game/player/view/armor_view.h"

#include <algorithm>

#include "core/configs/game_config.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

void ArmorView::Bind(engine::FieldBinder& binder) {
    // "type" names the behaviour itself in scene data, so the piece's kind goes under its own key.
    binder.Field("armorType", type);
    binder.Field("meshRenderer", meshRenderer);
    binder.Field("materials", materials);
    binder.Field("hasMesh", hasMesh);
}

void ArmorView::Initialize() {
    hasMesh = meshRenderer && !materials.empty();
}

void ArmorView::SetMaterial(int level) {
    if (!hasMesh)
        return;
    object().SetActive(level > 0);
    if (materials.empty() || !meshRenderer)
        return;
    const int n = static_cast<int>(materials.size());
    if (const engine::Ref<engine::render::Material>& shown =
            materials[static_cast<std::size_t>(std::min(std::max(level - 1, 0), n - 1))])
        // The renderer takes its own copy; the named material stays the library's.
        meshRenderer->SetMaterial(std::shared_ptr<engine::render::Material>(std::shared_ptr<void>(), shown.get()));
}

void ArmorView::SetMaterial(std::shared_ptr<engine::render::Material> material) {
    if (hasMesh && meshRenderer)
        meshRenderer->SetSharedMaterial(std::move(material));
}

void ArmorView::HitColor(engine::Color colour) {
    if (!hasMesh || !meshRenderer)
        return;
    if (engine::render::Material* m = meshRenderer->material())
        m->SetColor(colour);
}

void ArmorView::HitHighlight(float h) {
    if (!hasMesh || !meshRenderer)
        return;
    if (engine::render::Material* m = meshRenderer->material())
        m->SetFloat(GameConfig::HitColorIntensity, h);
}

void ArmorView::BuffHighlight(float h, float duration) {
    if (!hasMesh || !meshRenderer)
        return;
    engine::render::Material* m = meshRenderer->material();
    if (m == nullptr)
        return;
    const float from = m->GetFloat(GameConfig::BuffColorIntensity);
    // A plain pointer keeps the setter within the function's own room; the link ends the tween with the renderer.
    engine::render::MeshRenderer* renderer = meshRenderer.get();
    world()
        .service<engine::TweenManager>()
        .Value<float>(from, h, duration, engine::Ease::OutQuad,
                      [renderer](float v) {
                          if (engine::render::Material* own = renderer->material())
                              own->SetFloat(GameConfig::BuffColorIntensity, v);
                      })
        .SetLink(engine::Ref<engine::Object>(renderer));
}
