#pragma once
// Static ground made of blocks (cubes on a grid), merged into a few meshes for drawing.
//
// Promise of BuildTerrain: a face between two solid blocks is never emitted, nor the underside of the lowest layer;
// every block gets a shade of its own (a small, repeatable variation by position) and corners where blocks meet are
// darkened like ambient occlusion. The grid is cut into square chunks of columns so each chunk can be culled alone.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace engine::render {

// How a face of a block is laid out: speckled all over, or cut into pieces with dark joints between them, each piece
// a shade of its own (square floor tiles, boards, courses of stone blocks offset by half a block).
enum class BlockLayout : std::uint8_t { Plain, Tiles, Planks, Bricks };

// How one kind of block looks: a colour for the top, the sides and the bottom; the top colour runs down the sides
// for `fringeRows` of eight texel rows (grass over soil); `speckle` is how much texels vary.
struct BlockStyle {
    Color top{0.45f, 0.75f, 0.3f, 1};
    Color side{0.55f, 0.4f, 0.28f, 1};
    Color bottom{0.45f, 0.33f, 0.24f, 1};
    int fringeRows = 0;
    float speckle = 0.08f;
    float shadeVariation = 0.08f;  // how far blocks differ from their neighbours
    // Layers of this colour across the top, two thin bands a block (layered rock); none while its alpha is 0.
    Color band{0, 0, 0, 0};
    BlockLayout topLayout = BlockLayout::Plain;
    BlockLayout sideLayout = BlockLayout::Plain;  // below the fringe
};

// Cells are indexed x, y, z from the grid's origin corner; 0 is empty, n the style n - 1.
class BlockGrid {
public:
    BlockGrid(int sizeX, int sizeY, int sizeZ, Vec3 origin, float cellSize);

    void Set(int x, int y, int z, std::uint8_t block);
    std::uint8_t Get(int x, int y, int z) const;  // 0 outside the grid
    bool Solid(int x, int y, int z) const { return Get(x, y, z) != 0; }

    int sizeX() const { return sizeX_; }
    int sizeY() const { return sizeY_; }
    int sizeZ() const { return sizeZ_; }
    Vec3 origin() const { return origin_; }
    float cellSize() const { return cellSize_; }
    // The world position of a cell's lower corner.
    Vec3 CellCorner(int x, int y, int z) const { return origin_ + Vec3(x, y, z) * cellSize_; }

private:
    int sizeX_, sizeY_, sizeZ_;
    Vec3 origin_;
    float cellSize_;
    std::vector<std::uint8_t> cells_;
};

struct TerrainChunk {
    MeshData mesh;
    Bounds bounds;
};

struct TerrainBuild {
    std::vector<TerrainChunk> chunks;
    Image atlas;  // 8x8 patterns of every style's faces
    int facesKept = 0;
    int facesHidden = 0;
};

TerrainBuild BuildTerrain(const BlockGrid& grid, const std::vector<BlockStyle>& styles, int chunkColumns = 8,
                          std::uint32_t seed = 1);

}  // namespace engine::render
