#pragma once
// A small built-in scene for checking the look and measuring drawing: an island of blocks with cliffs, a path,
// trees, rocks and flowers in an animated sea, and two squads of box figures facing each other. It loads the box
// models from a folder (the staged assets/models) and needs a current GL context.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"
#include "engine/render/texture.h"

namespace engine::render {

class SampleDiorama {
public:
    explicit SampleDiorama(const std::filesystem::path& modelFolder);

    // Adds the whole scene at a moment in seconds (figures sway).
    void Fill(DrawList& list, float time) const;
    RenderCamera Camera(int width, int height) const;
    Lighting lighting() const { return lighting_; }
    int figureCount() const { return static_cast<int>(figures_.size()); }
    const Material& figureMaterial(int index) const { return *figures_[static_cast<size_t>(index)].material; }
    Material& figureMaterial(int index) { return *figures_[static_cast<size_t>(index)].material; }

private:
    struct Placed {
        const ModelAsset* model;
        std::shared_ptr<Material> material;
        glm::mat4 world;
        float phase;
        bool figure;
    };

    std::vector<std::unique_ptr<ModelAsset>> models_;
    std::vector<std::shared_ptr<Material>> modelMaterials_;
    std::vector<std::unique_ptr<Mesh>> terrain_;
    std::shared_ptr<Material> terrainMaterial_;
    std::unique_ptr<Mesh> water_;
    std::shared_ptr<Material> waterMaterial_;
    // Props never move: each model's copies are baked into one mesh, one draw for all trees and so on.
    std::vector<std::pair<std::unique_ptr<Mesh>, std::shared_ptr<Material>>> propBatches_;
    std::vector<Placed> figures_;
    Lighting lighting_;
};

}  // namespace engine::render
