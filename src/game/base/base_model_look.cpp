/*
 * Turns a model name bound from a template into a mesh renderer on the object's first wake, with a
 * blended material when the bound alpha is below one.
 */
#include "game/base/base_model_look.h"

#include <memory>

#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/resources/resources.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

void BaseModelLook::Bind(engine::FieldBinder& binder) {
    binder.Field("model", model);
    binder.Field("castShadows", castShadows);
    binder.Field("alpha", alpha);
}

void BaseModelLook::Awake() {
    // An empty name draws nothing, and a renderer already on the object is kept, so a second one
    // is not added.
    if (model.empty() || object().GetBehaviour<engine::render::MeshRenderer>() != nullptr)
        return;
    const auto& resources = world().service<engine::Resources>();
    auto asset = std::make_shared<const engine::render::ModelAsset>(
        engine::render::LoadBoxModel(resources.Locate("models/" + model, ".model")));
    auto material = std::make_shared<engine::render::Material>(model);
    // At alpha 1 the material keeps its default colour and opaque state; at 0.5, for example, it
    // gets white at half opacity and blending.
    if (alpha < 1.0f) {
        material->SetColor({1.0f, 1.0f, 1.0f, alpha});
        material->SetTransparent(true);
    }
    auto& renderer = object().AddBehaviour<engine::render::MeshRenderer>(asset, std::move(material));
    renderer.SetCastShadows(castShadows);
}
