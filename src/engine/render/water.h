#pragma once
// The sea around the islands: a flat surface at the water level that covers the block grid and a margin around it,
// with a shore field, a picture of how far each spot lies from land (0 at the shore, 1 from four cells out), so the
// water shader can draw a moving foam line along the coast and lighter shallows.

#include "engine/render/block_terrain.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace engine::render {

struct WaterSurface {
    MeshData mesh;
    Image shoreField;  // red: distance to land, 0..1
    Vec2 fieldOrigin{0};
    Vec2 fieldSize{1};
};

// Land is any column with a solid block that reaches above the water level. The surface spans the grid and the
// margin around it, cut to [nearZ, farZ] where another sea takes over.
WaterSurface BuildWater(const BlockGrid& grid, float waterLevel, float margin, float nearZ = -1e30f,
                        float farZ = 1e30f);

}  // namespace engine::render
