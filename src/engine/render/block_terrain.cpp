#include "engine/render/block_terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/box_geometry.h"
#include "engine/render/render_error.h"
#include "engine/render/texel_atlas.h"

namespace engine::render {

BlockGrid::BlockGrid(int sizeX, int sizeY, int sizeZ, Vec3 origin, float cellSize)
    : sizeX_(sizeX),
      sizeY_(sizeY),
      sizeZ_(sizeZ),
      origin_(origin),
      cellSize_(cellSize),
      cells_(static_cast<size_t>(sizeX) * sizeY * sizeZ, 0) {
    if (sizeX <= 0 || sizeY <= 0 || sizeZ <= 0 || cellSize <= 0)
        throw RenderError("a block grid needs a positive size");
}

void BlockGrid::Set(int x, int y, int z, std::uint8_t block) {
    if (x < 0 || y < 0 || z < 0 || x >= sizeX_ || y >= sizeY_ || z >= sizeZ_)
        throw RenderError("block outside the grid");
    cells_[(static_cast<size_t>(y) * sizeZ_ + z) * sizeX_ + x] = block;
}

std::uint8_t BlockGrid::Get(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= sizeX_ || y >= sizeY_ || z >= sizeZ_)
        return 0;
    return cells_[(static_cast<size_t>(y) * sizeZ_ + z) * sizeX_ + x];
}

namespace {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9U;
    for (std::uint32_t v : {a, b, c}) {
        h ^= v + 0x7F4A7C15U + (h << 6) + (h >> 2);
        h *= 0x85EBCA6BU;
        h ^= h >> 13;
    }
    return h;
}

float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffU) / 65535.0f;
}

Color Scale(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// The rows of a top face that a band of layered rock crosses: one thin and one thick band, the thin one stepping a
// row down in some columns (`column` is that column's hash) so the layers read as worn rock rather than ruled lines.
bool InBand(int y, std::uint32_t column) {
    const bool stepsDown = (column >> 24) % 4U == 0;
    if (y == 1 || y == 2)
        return (y == 2) == stepsDown;
    return y == 5 || y == 6;
}

// How much a texel of a laid-out face is darkened: a joint between pieces is dark, and each piece is a shade of its
// own so that neighbouring tiles or boards read apart. `x` runs along the face, `y` down it.
float LayoutShade(BlockLayout layout, int x, int y, BoxFace face, std::uint32_t seed) {
    if (layout == BlockLayout::Plain)
        return 1.0f;
    constexpr float kJoint = 0.66f;
    int piece = 0;
    switch (layout) {
        case BlockLayout::Tiles:  // four tiles of four texels a side
            if (x % 4 == 3 || y % 4 == 3)
                return kJoint;
            piece = (y / 4) * 2 + x / 4;
            break;
        case BlockLayout::Planks: {  // two boards across, each butting against the next one at its own place
            const int board = y / 4;
            const int butt = board == 0 ? 2 : 6;
            if (y % 4 == 3 || x == butt)
                return kJoint;
            piece = board * 2 + static_cast<int>(x > butt);
            break;
        }
        case BlockLayout::Bricks: {  // two courses of stones, the second shifted by half a stone
            const int course = y / 4;
            const int shifted = x + course * 2;
            if (y % 4 == 3 || shifted % 4 == 3)
                return kJoint;
            piece = course * 3 + shifted / 4;
            break;
        }
        case BlockLayout::Plain:
            break;
    }
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(piece), 31U, static_cast<std::uint32_t>(face), seed);
    return 1.0f + (Unit(h) - 0.5f) * 0.16f;
}

// An 8x8 texel pattern: the base colour with speckles, and for sides an uneven fringe of the top colour.
PixelPattern MakePattern(const BlockStyle& style, BoxFace face, std::uint32_t seed) {
    PixelPattern pattern{8, 8, std::vector<Color>(64)};
    Color base = face == BoxFace::Top ? style.top : face == BoxFace::Bottom ? style.bottom : style.side;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint32_t h = Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                   static_cast<std::uint32_t>(face), seed);
            Color c = base;
            bool side = face != BoxFace::Top && face != BoxFace::Bottom;
            int fringe = style.fringeRows + static_cast<int>((h >> 20) % 2U);
            if (side && style.fringeRows > 0 && y < fringe)
                c = Scale(style.top, y + 1 == fringe ? 0.88f : 1.0f);
            if (face == BoxFace::Top && style.band.a > 0 &&
                InBand(y, Hash(static_cast<std::uint32_t>(x), 8U, static_cast<std::uint32_t>(face), seed)))
                c = style.band;
            float k = 1.0f + (Unit(h) * 2.0f - 1.0f) * style.speckle;
            if (face == BoxFace::Top)
                k *= LayoutShade(style.topLayout, x, y, face, seed);
            else if (side && !(style.fringeRows > 0 && y < fringe))
                k *= LayoutShade(style.sideLayout, x, y, face, seed);
            pattern.texels[static_cast<size_t>(y * 8 + x)] = Scale(c, k);
        }
    }
    return pattern;
}

// Ambient occlusion of one face corner from the three neighbours in front of it.
float CornerOcclusion(bool side1, bool side2, bool corner) {
    int blocked = (side1 && side2) ? 3 : static_cast<int>(side1) + static_cast<int>(side2) + static_cast<int>(corner);
    static const float kLevels[] = {1.0f, 0.8f, 0.66f, 0.52f};
    return kLevels[blocked];
}

glm::ivec3 ToCell(Vec3 axis) {
    return {static_cast<int>(axis.x), static_cast<int>(axis.y), static_cast<int>(axis.z)};
}

}  // namespace

TerrainBuild BuildTerrain(const BlockGrid& grid, const std::vector<BlockStyle>& styles, int chunkColumns,
                          std::uint32_t seed) {
    TerrainBuild build;
    TexelAtlas atlas(64);
    std::vector<std::array<int, kBoxFaceCount>> slots;
    for (size_t s = 0; s < styles.size(); ++s) {
        std::array<int, kBoxFaceCount> faceSlots{};
        for (int f = 0; f < kBoxFaceCount; ++f)
            faceSlots[static_cast<size_t>(f)] =
                atlas.Add(MakePattern(styles[s], static_cast<BoxFace>(f), seed + static_cast<std::uint32_t>(s)));
        slots.push_back(faceSlots);
    }
    build.atlas = atlas.Build();

    chunkColumns = std::max(chunkColumns, 1);
    int chunksX = (grid.sizeX() + chunkColumns - 1) / chunkColumns;
    int chunksZ = (grid.sizeZ() + chunkColumns - 1) / chunkColumns;
    std::vector<MeshData> meshes(static_cast<size_t>(chunksX * chunksZ));
    float size = grid.cellSize();
    Vec3 half(size * 0.5f);

    for (int y = 0; y < grid.sizeY(); ++y)
        for (int z = 0; z < grid.sizeZ(); ++z)
            for (int x = 0; x < grid.sizeX(); ++x) {
                std::uint8_t block = grid.Get(x, y, z);
                if (block == 0)
                    continue;
                if (block > styles.size())
                    throw RenderError("block grid names a style that does not exist");
                const BlockStyle& style = styles[block - 1U];
                // Darker only, so neighbours differ without any block washing out.
                float shade = 1.0f - Unit(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                               static_cast<std::uint32_t>(z), seed + 77U)) *
                                         style.shadeVariation;
                MeshData& mesh = meshes[static_cast<size_t>((z / chunkColumns) * chunksX + x / chunkColumns)];
                Vec3 center = grid.CellCorner(x, y, z) + half;
                glm::ivec3 cell(x, y, z);
                for (int f = 0; f < kBoxFaceCount; ++f) {
                    const FaceAxes& axes = AxesOf(static_cast<BoxFace>(f));
                    glm::ivec3 n = ToCell(axes.normal), r = ToCell(axes.right), u = ToCell(axes.up);
                    glm::ivec3 front = cell + n;
                    // Faces under the grid's floor are never seen, and would only fill the shadow map.
                    bool floor = y == 0 && static_cast<BoxFace>(f) == BoxFace::Bottom;
                    if (floor || grid.Solid(front.x, front.y, front.z)) {
                        ++build.facesHidden;
                        continue;
                    }
                    ++build.facesKept;
                    auto solid = [&](glm::ivec3 c) { return grid.Solid(c.x, c.y, c.z); };
                    // Corners in the order AddQuad expects: (-r,-u), (+r,-u), (+r,+u), (-r,+u).
                    const glm::ivec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                    float ao[4];
                    for (int i = 0; i < 4; ++i) {
                        glm::ivec3 side1 = front + r * signs[i].x, side2 = front + u * signs[i].y;
                        ao[i] =
                            CornerOcclusion(solid(side1), solid(side2), solid(front + r * signs[i].x + u * signs[i].y));
                    }
                    MeshData face;
                    AddBoxFace(face, center, half, static_cast<BoxFace>(f),
                               atlas.rect(slots[block - 1U][static_cast<size_t>(f)]), 0, shade);
                    for (int i = 0; i < 4; ++i)
                        face.vertices[static_cast<size_t>(i)].color[3] =
                            static_cast<std::uint8_t>(std::lround(ao[i] * 255.0f));
                    mesh.AddQuad(face.vertices[0], face.vertices[1], face.vertices[2], face.vertices[3]);
                }
            }

    for (MeshData& mesh : meshes) {
        if (mesh.indices.empty())
            continue;
        Bounds bounds = mesh.bounds();
        build.chunks.push_back({std::move(mesh), bounds});
    }
    return build;
}

}  // namespace engine::render
