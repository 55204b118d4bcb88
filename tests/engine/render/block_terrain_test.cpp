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

// The brightness of each texel of one face of a lone block in the style, row by row from the face's first row.
std::vector<std::vector<float>> FaceTexels(const BlockStyle& style, Vec3 normal) {
    BlockGrid one(1, 1, 1, Vec3(0), 1.0f);
    one.Set(0, 0, 0, 1);
    const TerrainBuild build = BuildTerrain(one, {style}, 8, 7);
    Vec2 low(1), high(0);
    for (const Vertex& v : build.chunks.front().mesh.vertices)
        if (glm::dot(v.normal, normal) > 0.5f) {
            low = glm::min(low, v.uv);
            high = glm::max(high, v.uv);
        }
    std::vector<std::vector<float>> rows;
    for (int y = static_cast<int>(low.y * build.atlas.height + 0.5f);
         y < static_cast<int>(high.y * build.atlas.height + 0.5f); ++y) {
        rows.emplace_back();
        for (int x = static_cast<int>(low.x * build.atlas.width + 0.5f);
             x < static_cast<int>(high.x * build.atlas.width + 0.5f); ++x) {
            const Color c = build.atlas.At(x, y);
            rows.back().push_back((c.r + c.g + c.b) / 3.0f);
        }
    }
    return rows;
}

// Texels that are darker than speckle alone could make them: the joints between tiles, boards or stones.
int JointTexels(const std::vector<std::vector<float>>& texels, float base) {
    int joints = 0;
    for (const auto& row : texels)
        for (float t : row)
            joints += t < base * 0.75f;
    return joints;
}

TEST(BlockTerrain, LaidOutFacesShowJointsBetweenPiecesOfTheirOwnShade) {
    const Color stone{0.6f, 0.6f, 0.6f, 1};
    BlockStyle plain{stone, stone, stone};
    EXPECT_EQ(JointTexels(FaceTexels(plain, {0, 1, 0}), 0.6f), 0) << "a plain top is speckle only";
    for (BlockLayout layout : {BlockLayout::Tiles, BlockLayout::Planks, BlockLayout::Bricks}) {
        SCOPED_TRACE(static_cast<int>(layout));
        BlockStyle laid = plain;
        laid.topLayout = layout;
        const auto top = FaceTexels(laid, {0, 1, 0});
        ASSERT_EQ(top.size(), 8U);
        const int joints = JointTexels(top, 0.6f);
        // Joints cross the face, yet most of it is the pieces themselves.
        EXPECT_GE(joints, 4);
        EXPECT_LT(joints, 32);
        // Each piece is a shade of its own: the face's bright texels are not all one brightness.
        float brightest = 0, dimmest = 1;
        for (const auto& row : top)
            for (float t : row)
                if (t >= 0.6f * 0.75f) {
                    brightest = std::max(brightest, t);
                    dimmest = std::min(dimmest, t);
                }
        EXPECT_GT(brightest - dimmest, 0.04f);
        EXPECT_EQ(JointTexels(FaceTexels(laid, {1, 0, 0}), 0.6f), 0) << "the sides keep their own layout";
    }
}

TEST(BlockTerrain, ASideIsLaidOutBelowItsFringeOnly) {
    const Color grass{0.5f, 0.95f, 0.4f, 1}, wall{0.6f, 0.6f, 0.6f, 1};
    BlockStyle style{grass, wall, wall, 2};
    style.sideLayout = BlockLayout::Bricks;
    const auto side = FaceTexels(style, {1, 0, 0});
    ASSERT_EQ(side.size(), 8U);
    // The top two rows are the fringe, the last one a row deeper in some columns; bricks start beneath it.
    for (int y = 0; y < 2; ++y)
        for (float t : side[static_cast<size_t>(y)])
            EXPECT_GT(t, 0.6f * 0.75f) << "the fringe of row " << y << " has no joint";
    int below = 0;
    for (size_t y = 3; y < side.size(); ++y)
        for (float t : side[y])
            below += t < 0.6f * 0.75f;
    EXPECT_GE(below, 4);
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
