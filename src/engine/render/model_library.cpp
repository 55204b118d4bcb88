/*
 * Reads a model file on the first request for its name and hands out the same asset and material
 * afterwards. Model and SharedMaterial both go through Load, so whichever is called first does the
 * reading.
 */
#include "engine/render/model_library.h"

#include <fmt/format.h>

#include "engine/render/box_model.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_error.h"
#include "engine/scene/behaviour_registry.h"

namespace engine::render {

// The returned reference stays valid as more models load, since a map does not move its entries.
ModelLibrary::Entry& ModelLibrary::Load(std::string_view name) {
    if (auto found = entries_.find(name); found != entries_.end())
        return found->second;
    // Names stay inside the models folder.
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/')
        throw RenderError(fmt::format("'{}' is not a model name", name));
    const std::filesystem::path file = folder_ / (std::string(name) + ".model");
    if (!std::filesystem::exists(file))
        throw RenderError(fmt::format("{}: no such model", file.string()));
    // Both halves are built before the entry is stored, so a file that fails to load leaves
    // nothing behind and the next request tries again.
    Entry entry{std::make_shared<const ModelAsset>(LoadBoxModel(file)), std::make_shared<Material>(std::string(name))};
    return entries_.emplace(std::string(name), std::move(entry)).first->second;
}

std::shared_ptr<const ModelAsset> ModelLibrary::Model(std::string_view name) {
    return Load(name).model;
}

std::shared_ptr<Material> ModelLibrary::SharedMaterial(std::string_view name) {
    return Load(name).material;
}

void RegisterRenderBehaviours(BehaviourRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ModelRig>("ModelRig");
}

}  // namespace engine::render
