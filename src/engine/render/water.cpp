#include "engine/render/water.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {

namespace {
constexpr int kTexelsPerCell = 4;
constexpr float kReachCells = 4.0f;
}  // namespace

WaterSurface BuildWater(const BlockGrid& grid, float waterLevel, float margin, float nearZ, float farZ) {
    WaterSurface water;
    float cell = grid.cellSize();
    // The field reaches a shore's width past the grid on every side, so its edge is open water: beyond it the
    // texture's clamped edge reads as deep sea, not as a shore (an island that fills its grid would otherwise be
    // ringed by foam out to the margin).
    const int pad = static_cast<int>(kReachCells) * kTexelsPerCell;
    int width = grid.sizeX() * kTexelsPerCell + 2 * pad, depth = grid.sizeZ() * kTexelsPerCell + 2 * pad;

    // Land texels, then a two-pass chamfer distance (in texels) to the nearest land.
    std::vector<float> distance(static_cast<size_t>(width * depth), 1e9f);
    for (int z = 0; z < grid.sizeZ(); ++z)
        for (int x = 0; x < grid.sizeX(); ++x) {
            bool land = false;
            for (int y = 0; y < grid.sizeY() && !land; ++y)
                land = grid.Solid(x, y, z) && grid.CellCorner(x, y + 1, z).y > waterLevel;
            if (!land)
                continue;
            for (int tz = 0; tz < kTexelsPerCell; ++tz)
                for (int tx = 0; tx < kTexelsPerCell; ++tx)
                    distance[static_cast<size_t>((pad + z * kTexelsPerCell + tz) * width + pad + x * kTexelsPerCell +
                                                 tx)] = 0;
        }
    auto at = [&](int x, int z) -> float& { return distance[static_cast<size_t>(z * width + x)]; };
    const float straight = 1.0f, diagonal = 1.4142f;
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            float& d = at(x, z);
            if (x > 0)
                d = std::min(d, at(x - 1, z) + straight);
            if (z > 0) {
                d = std::min(d, at(x, z - 1) + straight);
                if (x > 0)
                    d = std::min(d, at(x - 1, z - 1) + diagonal);
                if (x + 1 < width)
                    d = std::min(d, at(x + 1, z - 1) + diagonal);
            }
        }
    for (int z = depth - 1; z >= 0; --z)
        for (int x = width - 1; x >= 0; --x) {
            float& d = at(x, z);
            if (x + 1 < width)
                d = std::min(d, at(x + 1, z) + straight);
            if (z + 1 < depth) {
                d = std::min(d, at(x, z + 1) + straight);
                if (x + 1 < width)
                    d = std::min(d, at(x + 1, z + 1) + diagonal);
                if (x > 0)
                    d = std::min(d, at(x - 1, z + 1) + diagonal);
            }
        }
    water.shoreField = Image(width, depth);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            float d = std::clamp(at(x, z) / (kReachCells * kTexelsPerCell), 0.0f, 1.0f);
            water.shoreField.Set(x, z, {d, d, d, 1});
        }
    Vec3 origin = grid.origin();
    const float padMetres = kReachCells * cell;
    water.fieldOrigin = {origin.x - padMetres, origin.z - padMetres};
    water.fieldSize = {grid.sizeX() * cell + 2 * padMetres, grid.sizeZ() * cell + 2 * padMetres};

    // One quad over the field and the margin; the shader does the motion.
    Vec2 gridLo{origin.x, origin.z}, gridSize{grid.sizeX() * cell, grid.sizeZ() * cell};
    Vec2 lo = gridLo - Vec2(margin), hi = gridLo + gridSize + Vec2(margin);
    lo.y = std::max(lo.y, nearZ);
    hi.y = std::min(hi.y, farZ);
    auto corner = [&](float x, float z) {
        Vertex v;
        v.position = {x, waterLevel, z};
        v.uv = {(x - water.fieldOrigin.x) / water.fieldSize.x, (z - water.fieldOrigin.y) / water.fieldSize.y};
        return v;
    };
    // Seen from above with +z away, right is +x: counter-clockwise is (lo,lo), (hi,lo), (hi,hi), (lo,hi).
    water.mesh.AddQuad(corner(lo.x, lo.y), corner(hi.x, lo.y), corner(hi.x, hi.y), corner(lo.x, hi.y));
    return water;
}

}  // namespace engine::render
