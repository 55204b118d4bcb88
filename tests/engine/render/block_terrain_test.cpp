#include <gtest/gtest.h>

#include "engine/render/block_terrain.h"
#include "engine/render/texel_atlas.h"
#include "engine/render/water.h"

namespace engine::render {
namespace {

const std::vector<BlockStyle> kStyles = {BlockStyle{}, BlockStyle{{0.9f, 0.8f, 0.5f, 1}}};

TEST(BlockTerrain, HidesEveryFaceBetweenSolidBlocks) {
    struct Case {
        int size;
        int kept;
        int hidden;
    };
    // The underside of the lowest layer is left out too: nobody looks at the grid from below.
    for (Case c : {Case{1, 5, 1}, Case{2, 20, 28}, Case{3, 45, 117}}) {
        BlockGrid grid(c.size, c.size, c.size, Vec3(0), 2.0f);
        for (int y = 0; y < c.size; ++y)
            for (int z = 0; z < c.size; ++z)
                for (int x = 0; x < c.size; ++x)
                    grid.Set(x, y, z, 1);
        TerrainBuild build = BuildTerrain(grid, kStyles);
        EXPECT_EQ(build.facesKept, c.kept) << "cube of " << c.size;
        EXPECT_EQ(build.facesHidden, c.hidden) << "cube of " << c.size;
        size_t triangles = 0;
        for (const TerrainChunk& chunk : build.chunks)
            triangles += chunk.mesh.triangleCount();
        EXPECT_EQ(triangles, static_cast<size_t>(c.kept) * 2);
    }
}

TEST(BlockTerrain, SplitsIntoChunksAndDarkensCornersAgainstWalls) {
    BlockGrid grid(16, 2, 8, Vec3(0), 1.0f);
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 16; ++x)
            grid.Set(x, 0, z, 1);
    grid.Set(4, 1, 4, 2);  // one block standing on the floor
    TerrainBuild build = BuildTerrain(grid, kStyles, 8);
    ASSERT_EQ(build.chunks.size(), 2U);

    // Floor top vertices touching the standing block are occluded; those far away are open.
    int occluded = 0;
    for (const Vertex& v : build.chunks[0].mesh.vertices) {
        if (v.normal.y < 0.5f || v.position.y != 1.0f)
            continue;
        bool touches = v.position.x >= 4 && v.position.x <= 5 && v.position.z >= 4 && v.position.z <= 5;
        occluded += touches && v.color[3] < 255 ? 1 : 0;
        if (!touches && (v.position.x < 3 || v.position.x > 6)) {
            EXPECT_EQ(v.color[3], 255);
        }
    }
    EXPECT_GT(occluded, 0);
}

TEST(BlockTerrain, BlocksVaryInShadeRepeatably) {
    BlockGrid grid(6, 1, 1, Vec3(0), 1.0f);
    for (int x = 0; x < 6; x += 2)
        grid.Set(x, 0, 0, 1);
    auto shades = [&](std::uint32_t seed) {
        std::vector<int> out;
        TerrainBuild build = BuildTerrain(grid, kStyles, 8, seed);
        for (const Vertex& v : build.chunks[0].mesh.vertices)
            if (v.normal.y > 0.5f)
                out.push_back(v.color[0]);
        return out;
    };
    std::vector<int> first = shades(3);
    EXPECT_EQ(first, shades(3));
    EXPECT_NE(first[0], first[4]) << "neighbouring blocks should differ in shade";
}

TEST(TexelAtlas, SharesIdenticalPatternsAndPadsWithEdgeTexels) {
    TexelAtlas atlas(16);
    PixelPattern red{1, 1, {Color{1, 0, 0, 1}}};
    PixelPattern stripes{2, 1, {Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}};
    EXPECT_EQ(atlas.Add(red), atlas.Add(red));
    int slot = atlas.Add(stripes);
    Image image = atlas.Build();
    const AtlasRect& rect = atlas.rect(slot);
    int x = static_cast<int>(rect.uvMin.x * image.width), y = static_cast<int>(rect.uvMin.y * image.height);
    EXPECT_EQ(image.At(x, y), (Color{0, 1, 0, 1}));
    EXPECT_EQ(image.At(x - 1, y), (Color{0, 1, 0, 1})) << "border copies the edge";
    EXPECT_EQ(image.At(x + 2, y), (Color{0, 0, 1, 1}));
}

// Reads the shore field at a point of the world.
float ShoreAt(const WaterSurface& water, float x, float z) {
    const Image& field = water.shoreField;
    int tx = static_cast<int>((x - water.fieldOrigin.x) / water.fieldSize.x * static_cast<float>(field.width));
    int tz = static_cast<int>((z - water.fieldOrigin.y) / water.fieldSize.y * static_cast<float>(field.height));
    return field.At(tx, tz).r;
}

TEST(Water, ShoreFieldIsZeroOnLandAndGrowsOutwards) {
    BlockGrid grid(12, 2, 12, Vec3(0), 1.0f);
    grid.Set(6, 0, 6, 1);
    grid.Set(6, 1, 6, 1);  // rises above the water
    grid.Set(1, 0, 1, 1);  // under water: not land
    WaterSurface water = BuildWater(grid, 1.5f, 10.0f);
    EXPECT_EQ(ShoreAt(water, 6.5f, 6.5f), 0.0f);
    EXPECT_GT(ShoreAt(water, 8.5f, 6.5f), ShoreAt(water, 7.5f, 6.5f));
    EXPECT_EQ(ShoreAt(water, 1.5f, 1.5f), 1.0f) << "a sunken block is no shore";
    EXPECT_EQ(water.mesh.triangleCount(), 2U);
    EXPECT_FLOAT_EQ(water.mesh.bounds().min().x, -10.0f);
    EXPECT_FLOAT_EQ(water.mesh.bounds().max().z, 22.0f);
}

// Two grounds side by side each keep their sea to their own side of the line between them, so one never lies over
// the other; the shore field still reads by place.
TEST(Water, TheSeaStopsWhereTheNeighboursSeaTakesOver) {
    BlockGrid grid(12, 2, 12, Vec3(0), 1.0f);
    grid.Set(6, 1, 6, 1);
    WaterSurface behind = BuildWater(grid, 1.5f, 10.0f, -1e30f, 4.0f);
    EXPECT_FLOAT_EQ(behind.mesh.bounds().min().z, -10.0f);
    EXPECT_FLOAT_EQ(behind.mesh.bounds().max().z, 4.0f);
    WaterSurface beyond = BuildWater(grid, 1.5f, 10.0f, 4.0f);
    EXPECT_FLOAT_EQ(beyond.mesh.bounds().min().z, 4.0f);
    EXPECT_FLOAT_EQ(beyond.mesh.bounds().max().z, 22.0f);
    EXPECT_EQ(ShoreAt(beyond, 6.5f, 6.5f), 0.0f);
}

// An island that fills its whole grid still has open sea past its cliffs: the field's edge, which the clamped
// texture repeats out to the margin, is far from land instead of a shore of foam.
TEST(Water, SeaBeyondAnIslandThatFillsItsGridIsOpenWater) {
    BlockGrid grid(4, 1, 3, Vec3(-4, -2, -3), 2.0f);
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 4; ++x)
            grid.Set(x, 0, z, 1);
    WaterSurface water = BuildWater(grid, -1.5f, 80.0f);
    EXPECT_EQ(ShoreAt(water, 0, 0), 0.0f);
    const Image& field = water.shoreField;
    for (int x = 0; x < field.width; ++x) {
        EXPECT_EQ(field.At(x, 0).r, 1.0f) << x;
        EXPECT_EQ(field.At(x, field.height - 1).r, 1.0f) << x;
    }
    for (int z = 0; z < field.height; ++z) {
        EXPECT_EQ(field.At(0, z).r, 1.0f) << z;
        EXPECT_EQ(field.At(field.width - 1, z).r, 1.0f) << z;
    }
}

}  // namespace
}  // namespace engine::render
