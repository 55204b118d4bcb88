#pragma once
// Block ground in a scene: the grid is merged into chunk meshes (hidden faces dropped), each on a child object
// with a MeshRenderer, and an optional water surface around it. Levels give the grid; the view only draws it.
//
// Promise: Build replaces whatever the view built before, so a level swap rebuilds the ground in place. Nothing
// here needs GL until the first draw.

#include <memory>
#include <vector>

#include "engine/render/block_terrain.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class Material;

struct WaterSettings {
    bool enabled = true;
    float level = -1.5f;
    float margin = 80.0f;  // metres of water beyond the grid
    // The stretch of z the water keeps to, where a neighbouring ground's own sea takes over.
    float nearZ = -1e30f;
    float farZ = 1e30f;
    Color color{0.16f, 0.62f, 0.88f, 1};
    // A sea of lava: glowing blocks under drifting crust, drawn opaque, in place of the water's ripples and foam.
    bool lava = false;
};

class BlockTerrainView final : public Behaviour {
public:
    void Build(const BlockGrid& grid, const std::vector<BlockStyle>& styles, const WaterSettings& water = {},
               std::uint32_t seed = 1);

    int chunkCount() const { return static_cast<int>(chunks_.size()); }
    const std::shared_ptr<Material>& groundMaterial() const { return groundMaterial_; }

protected:
    unsigned hooks() const override { return kNone; }

private:
    std::vector<Ref<SceneObject>> chunks_;
    std::shared_ptr<Material> groundMaterial_;
    std::shared_ptr<Material> waterMaterial_;
};

}  // namespace engine::render
