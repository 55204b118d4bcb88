/*
 * Binds the dragon's fields on top of the shared bot ones and recolours its body when the buff
 * level changes.
 */
#include "game/units/dragon/bot_dragon.h"

#include <stdexcept>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"

void BotDragon::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Optional("DragonFlyAnimator", DragonFlyAnimator, "kept with the template; no rule reads it");
    b.Field("dragonNose", dragonNose);
    b.Field("UpgradeMaterials", UpgradeMaterials);
    b.Optional("SkinnedMeshRenderer", SkinnedMeshRenderer,
               "left empty, the renderer that the body's model makes on waking is looked up");
    b.Field("accuracy", accuracy);
}

void BotDragon::OnAnyDragonBuffLevel(GameEntity, int value) {
    const int entry = value + 1;
    // Level -1 reads entry 0 and level 2 reads entry 3, so four colours serve levels -1 to 2.
    if (entry < 0 || entry >= static_cast<int>(UpgradeMaterials.size()))
        throw std::out_of_range("the dragon has no look for buff level " + std::to_string(value));
    // An empty reference is filled at the first level change and kept; with no renderer or
    // material the colour is skipped.
    if (!SkinnedMeshRenderer)
        SkinnedMeshRenderer = object().GetBehaviour<engine::render::MeshRenderer>();
    if (SkinnedMeshRenderer)
        if (engine::render::Material* own = SkinnedMeshRenderer->material())
            own->SetColor(UpgradeMaterials[static_cast<std::size_t>(entry)]);
}
