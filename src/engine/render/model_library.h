#pragma once
// The box models of the assets folder by name ("knight" is models/knight.model), read on first use and kept, with
// one shared material a model. Scenes and templates name a model on a MeshRenderer ("model": "knight"); the renderer
// finds the library as a world service when it wakes.
//
// Promises:
// - A model is parsed once; every renderer of that name shares the same asset and the same material, and takes an
//   instance of its own only when it asks for one (a hit flash).
// - A missing or broken model throws RenderError naming the file; nothing here needs a GL context.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/model_asset.h"

namespace engine {
class BehaviourRegistry;
}

namespace engine::render {

class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::shared_ptr<const ModelAsset> Model(std::string_view name);
    std::shared_ptr<Material> SharedMaterial(std::string_view name);

private:
    struct Entry {
        std::shared_ptr<const ModelAsset> model;
        std::shared_ptr<Material> material;
    };
    Entry& Load(std::string_view name);

    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// MeshRenderer and ModelRig, under their own names.
void RegisterRenderBehaviours(BehaviourRegistry& registry);

}  // namespace engine::render
