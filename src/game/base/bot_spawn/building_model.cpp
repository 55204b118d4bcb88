/*
 * Loads the box model named by the template when the object wakes and adds a mesh renderer that
 * draws it with the model's own atlas, multiplied by the bound tint.
 */
#include "game/base/bot_spawn/building_model.h"

#include <memory>

#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/resources/resources.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

void BuildingModel::Bind(engine::FieldBinder& b) {
    b.Field("model", model);
    b.Field("tint", tint);
    b.Field("castShadows", castShadows);
}

void BuildingModel::Awake() {
    // Without a name there is nothing to load, and a renderer already present wins over this one.
    if (model.empty() || object().GetBehaviour<engine::render::MeshRenderer>() != nullptr)
        return;
    auto* resources = world().TryService<engine::Resources>();
    // A world without the resources service leaves the object undrawn rather than failing.
    if (resources == nullptr)
        return;
    const auto path = resources->root() / "models" / (model + ".model");
    auto asset = std::make_shared<const engine::render::ModelAsset>(engine::render::LoadBoxModel(path));
    auto material = std::make_shared<engine::render::Material>(model);
    // The atlas belongs to the loaded asset, so the asset has to be read before the material can
    // be finished.
    material->SetTexture(asset->atlas());
    material->SetColor(tint);
    auto& renderer = object().AddBehaviour<engine::render::MeshRenderer>(asset, material);
    renderer.SetCastShadows(castShadows);
}
