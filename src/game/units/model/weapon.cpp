/*
 * Paints a weapon by level and plays its hit, buff and flourish effects on the one renderer it was
 * bound to. Initialize derives hasMesh from the bound fields, and while it is off the look and
 * effect methods do nothing. SetMaterial sets the lasting tint and size, while BuffHighlight and
 * Flourish run tweens kept in members so that a later call can stop them.
 */
#include "game/units/model/weapon.h"

#include <algorithm>

#include "core/configs/game_config.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

void Weapon::Bind(engine::FieldBinder& b) {
    b.Field("materials", materials);
    b.Optional("sizes", sizes, "a weapon may keep its size at every level");
    b.Field("meshRenderer", meshRenderer);
    b.Field("hasMesh", hasMesh);
}

void Weapon::Initialize() {
    // Replaces whatever Bind read for hasMesh. An empty tint list turns it off as well, so a
    // weapon without tints shows no flash, glow or flourish either.
    hasMesh = meshRenderer && !materials.empty();
}

void Weapon::SetMaterial(int level) {
    if (!hasMesh || materials.empty() || !meshRenderer)
        return;
    // The guard above keeps last at 0 or more, which std::clamp needs. With three tints, level 5
    // takes index 2 and level -1 takes index 0; sizes may have another length and is clamped on
    // its own below.
    const int last = static_cast<int>(materials.size()) - 1;
    if (engine::render::Material* own = meshRenderer->material())
        own->SetTint(materials[static_cast<std::size_t>(std::clamp(level, 0, last))]);
    if (!sizes.empty()) {
        flourishTween_.Kill();  // a level's size holds over a flourish still under way
        const float size = sizes[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(sizes.size()) - 1))];
        meshRenderer->transform().SetLocalScale(engine::Vec3(size));
    }
}

void Weapon::HitHighlight(float value) {
    if (hasMesh && meshRenderer)
        if (engine::render::Material* own = meshRenderer->material())
            own->SetFloat(GameConfig::HitColorIntensity, value);
}

void Weapon::HitColor(engine::Color colour) {
    if (hasMesh && meshRenderer)
        if (engine::render::Material* own = meshRenderer->material())
            own->SetColor(colour);
}

void Weapon::BuffHighlight(float value, float duration) {
    if (!hasMesh || !meshRenderer)
        return;
    engine::TweenManager* tweens = world().TryService<engine::TweenManager>();
    engine::render::Material* material = meshRenderer->material();
    if (material == nullptr)
        return;
    if (tweens == nullptr || duration <= 0) {
        material->SetFloat(GameConfig::BuffColorIntensity, value);
        return;
    }
    if (buffTween_)
        buffTween_.Kill();
    // From wherever the glow stands now: a weapon that never glowed stays dark when a buff ends.
    const float from = material->GetFloat(GameConfig::BuffColorIntensity);
    buffTween_ = tweens->Value<float>(from, value, duration, engine::Ease::OutQuad,
                                      [material](float v) { material->SetFloat(GameConfig::BuffColorIntensity, v); });
    buffTween_.SetLink(engine::Ref<engine::Object>(&object()));
}

void Weapon::Flourish(float grow, float seconds) {
    if (!hasMesh || !meshRenderer)
        return;
    engine::TweenManager* tweens = world().TryService<engine::TweenManager>();
    if (tweens == nullptr || seconds <= 0)
        return;
    flourishTween_.Kill();
    engine::SceneTransform& blade = meshRenderer->transform();
    // Read before the enlargement, since this is the scale the tween returns to: at scale 1 with
    // grow 1.5 the weapon jumps to 1.5 and shrinks to 1. On a level change call SetMaterial first,
    // because with sizes given it stops a flourish.
    const engine::Vec3 size = blade.localScale();
    blade.SetLocalScale(size * grow);
    flourishTween_ = engine::tweens::Scale(*tweens, blade, size, seconds, engine::Ease::InCubic);
    flourishTween_.SetLink(engine::Ref<engine::Object>(&object()));
}
