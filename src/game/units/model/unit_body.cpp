/*
 * Draws a box model on the object of a waking unit body. The body asks the world's one library for
 * the parsed model and the shared material; the library is found or made on first need, then reads
 * a model file the first time its name is asked for.
 */
#include "game/units/model/unit_body.h"

#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_rig.h"
#include "engine/resources/resources.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"

void UnitBodyView::Bind(engine::FieldBinder& b) {
    b.Field("model", model);
    b.Field("castShadows", castShadows);
}

void UnitBodyView::Awake() {
    // An object that already carries a renderer keeps it, and an empty name draws nothing.
    if (model.empty() || object().GetBehaviour<engine::render::MeshRenderer>() != nullptr)
        return;
    UnitModelLibrary& library = UnitModelLibrary::Of(world());
    auto& renderer = object().AddBehaviour<engine::render::MeshRenderer>(library.Model(model), library.material);
    renderer.SetCastShadows(castShadows);
    object().AddBehaviour<engine::render::ModelRig>();
}

UnitModelLibrary& UnitModelLibrary::Of(engine::World& world) {
    // Kept as a world service once found: searching the whole scene for every unit body that wakes was the larger
    // part of a stage load.
    if (auto* kept = world.TryService<UnitModelLibrary>())
        return *kept;
    auto* library = world.FindBehaviour<UnitModelLibrary>(true);
    if (library == nullptr) {
        library = &world.CreateObject("UnitModels").AddBehaviour<UnitModelLibrary>();
        // Made only for a library created here; one found in the scene keeps the material it has.
        library->material = std::make_shared<engine::render::Material>("unit");
    }
    world.SetService<UnitModelLibrary>(library);
    return *library;
}

void UnitModelLibrary::OnDestroy() {
    // A library that is not the registered one must not clear the registered one's entry.
    if (world().TryService<UnitModelLibrary>() == this)
        world().SetService<UnitModelLibrary>(nullptr);
}

std::shared_ptr<const engine::render::ModelAsset> UnitModelLibrary::Model(const std::string& name) {
    auto it = models_.find(name);
    if (it != models_.end())
        return it->second;
    const auto& resources = world().service<engine::Resources>();
    const engine::render::BoxModel box = engine::render::LoadBoxModel(resources.Locate("models/" + name, ".model"));
    auto asset = std::make_shared<const engine::render::ModelAsset>(box);
    // Keyed by name, so a second body with the same name skips the file and shares the asset.
    models_.emplace(name, asset);
    return asset;
}
