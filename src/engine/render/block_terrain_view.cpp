/*
 * Turns a block grid into scene objects. Build destroys the children of the previous build, has
 * BuildTerrain merge the grid into chunk meshes, and hangs each mesh on a new child of this
 * object, with one more child for the water when it is enabled. The ground chunks share one
 * material, whose texture is the atlas of block patterns.
 */
#include "engine/render/block_terrain_view.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/water.h"
#include "engine/scene/world.h"

namespace engine::render {

void BlockTerrainView::Build(const BlockGrid& grid, const std::vector<BlockStyle>& styles, const WaterSettings& water,
                             std::uint32_t seed) {
    for (auto& chunk : chunks_)
        if (SceneObject* object = chunk.get())
            world().Destroy(*object);
    chunks_.clear();

    // Each chunk is a draw in each pass, so a level's view holds a few chunks of 16 columns rather than many small.
    TerrainBuild build = BuildTerrain(grid, styles, 16, seed);
    groundMaterial_ = std::make_shared<Material>("ground");
    groundMaterial_->SetTexture(std::make_shared<Texture>(build.atlas));
    int index = 0;
    for (const TerrainChunk& chunk : build.chunks) {
        SceneObject& part = world().CreateObject("ground-" + std::to_string(index++), &transform());
        // The owner's layer is copied at build time, so a later change of it needs another Build
        // or its own update.
        part.SetLayer(object().layer());
        part.AddBehaviour<MeshRenderer>(std::make_shared<Mesh>(chunk.mesh), groundMaterial_);
        chunks_.emplace_back(&part);
    }
    if (water.enabled) {
        WaterSurface surface = BuildWater(grid, water.level, water.margin, water.nearZ, water.farZ);
        waterMaterial_ = water.lava ? std::make_shared<Material>("lava", ShaderKind::Lava)
                                    : std::make_shared<Material>("water", ShaderKind::Water);
        waterMaterial_->SetColor(water.color);
        waterMaterial_->SetTexture(std::make_shared<Texture>(surface.shoreField, TextureFilter::Linear));
        SceneObject& sea = world().CreateObject("water", &transform());
        sea.SetLayer(object().layer());
        auto& renderer = sea.AddBehaviour<MeshRenderer>(std::make_shared<Mesh>(surface.mesh), waterMaterial_);
        renderer.SetCastShadows(false);
        // The sea joins the same list so that the next Build destroys it too. chunkCount()
        // therefore counts it: 4 ground chunks with water give 5.
        chunks_.emplace_back(&sea);
    }
}

}  // namespace engine::render
