/*
 * Builds a fixed demonstration scene once and then replays it into a draw list for a given time.
 * The constructor fills a block grid from a coast formula, turns that grid into terrain and water
 * meshes, and uses it again to stand props on the ground, so the grid must exist before either
 * step. Props are merged into one mesh per model, while figures stay separate entries with their
 * own material and phase. Fill only reads this state and derives each pose from the time, so equal
 * times give equal scenes.
 */
#include "engine/render/sample_diorama.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/block_terrain.h"
#include "engine/render/water.h"

namespace engine::render {

namespace {

constexpr int kSizeX = 22, kSizeY = 5, kSizeZ = 30;
constexpr float kCell = 2.0f;
constexpr float kWaterLevel = -1.5f;
// Layer 2 has its top at y = 0, the walkable ground.
const Vec3 kOrigin(-kSizeX* kCell * 0.5f, -3 * kCell, -kSizeZ* kCell * 0.5f + 6.0f);

// Numbered from 1 in the same order as the list in Styles(), whose first entry is grass; a new or
// moved block kind has to change in both places.
constexpr std::uint8_t kGrass = 1, kSand = 2, kStone = 3, kPath = 4, kSeabed = 5, kDarkGrass = 6;

std::vector<BlockStyle> Styles() {
    BlockStyle grass{{0.44f, 0.76f, 0.31f, 1}, {0.62f, 0.44f, 0.28f, 1}, {0.5f, 0.36f, 0.24f, 1}, 2, 0.07f, 0.07f};
    BlockStyle sand{{0.96f, 0.86f, 0.58f, 1}, {0.90f, 0.78f, 0.52f, 1}, {0.8f, 0.7f, 0.5f, 1}, 0, 0.05f, 0.05f};
    BlockStyle stone{{0.62f, 0.64f, 0.66f, 1}, {0.56f, 0.57f, 0.60f, 1}, {0.5f, 0.5f, 0.52f, 1}, 0, 0.09f, 0.08f};
    BlockStyle path{{0.80f, 0.64f, 0.42f, 1}, {0.62f, 0.44f, 0.28f, 1}, {0.5f, 0.36f, 0.24f, 1}, 0, 0.06f, 0.05f};
    BlockStyle seabed{{0.86f, 0.78f, 0.55f, 1}, {0.78f, 0.70f, 0.50f, 1}, {0.7f, 0.6f, 0.45f, 1}, 0, 0.06f, 0.06f};
    BlockStyle darkGrass{{0.40f, 0.72f, 0.30f, 1}, {0.62f, 0.44f, 0.28f, 1}, {0.5f, 0.36f, 0.24f, 1}, 2, 0.07f, 0.07f};
    return {grass, sand, stone, path, seabed, darkGrass};
}

// How far a column lies inside the island's wavy coast: below 1 is land.
float IslandDistance(float x, float z) {
    // An ellipse centred at cell (11, 13.8) with radii 5.72 and 12 cells.
    float cx = (x - kSizeX * 0.5f) / (kSizeX * 0.26f), cz = (z - kSizeZ * 0.46f) / (kSizeZ * 0.40f);
    float angle = std::atan2(cz, cx);
    // Whole multiples of the angle let the coast close on itself where atan2 jumps from pi to -pi.
    // Due +x of the centre the angle is 0 and coast is about 1.10, so a point one radius out gives
    // 1 / 1.10 = 0.91, still land.
    float coast = 1.0f + 0.10f * std::sin(3.0f * angle + 0.4f) + 0.06f * std::sin(5.0f * angle + 1.3f);
    return std::sqrt(cx * cx + cz * cz) / coast;
}

// Later Set calls overwrite earlier ones in the same column, so the order runs from the seabed up
// to the special cases.
BlockGrid MakeIsland() {
    BlockGrid grid(kSizeX, kSizeY, kSizeZ, kOrigin, kCell);
    for (int z = 0; z < kSizeZ; ++z)
        for (int x = 0; x < kSizeX; ++x) {
            // Half a cell is added to sample the middle of the column, not its corner.
            float d = IslandDistance(x + 0.5f, z + 0.5f);
            grid.Set(x, 0, z, kSeabed);
            if (d < 1.18f)
                grid.Set(x, 1, z, kSeabed);  // shallows around the coast
            if (d >= 1.0f)
                continue;
            grid.Set(x, 1, z, kStone);
            bool beach = d > 0.86f;
            // A band less than one cell either side of a sine curve, usually two columns wide: at
            // z = 9 the curve is almost at 11, which picks x = 10 and 11.
            bool path = std::abs(x + 0.5f - kSizeX * 0.5f - std::sin(z * 0.35f) * 1.5f) < 1.0f && !beach;
            // Every fifth column of a row is dark, shifted from row to row; there is no random
            // number, so the island is the same on each run.
            std::uint8_t top = beach ? kSand : path ? kPath : ((x * 7 + z * 3) % 5 == 0 ? kDarkGrass : kGrass);
            grid.Set(x, 2, z, beach ? kSand : top);
            // A raised terrace at the back with a stone face.
            if (d < 0.8f && z > kSizeZ * 0.68f && !path) {
                // Replaces the ground block set above and adds a layer whose top is at y = 2. Path
                // columns are left out, so the path cuts through the terrace at ground level.
                grid.Set(x, 2, z, kStone);
                grid.Set(x, 3, z, kGrass);
            }
        }
    return grid;
}

// The matrices apply to a point from right to left: scale, then yaw, then move, so the position is
// neither scaled nor turned.
glm::mat4 Place(Vec3 position, float yawDegrees, float scale = 1.0f) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), Vec3(0, 1, 0)),
                      Vec3(scale));
}

}  // namespace

SampleDiorama::SampleDiorama(const std::filesystem::path& modelFolder) {
    // Pushes one entry to models_ and one to modelMaterials_, so the returned index is valid for
    // both.
    auto load = [&](const char* name) {
        models_.push_back(std::make_unique<ModelAsset>(LoadBoxModel(modelFolder / (std::string(name) + ".model"))));
        auto material = std::make_shared<Material>(name);
        material->SetTexture(models_.back()->atlas());
        modelMaterials_.push_back(material);
        return models_.size() - 1;
    };
    lighting_.fogStart = 45.0f;
    lighting_.fogEnd = 120.0f;
    lighting_.fogColor = {0.62f, 0.84f, 0.96f, 1};

    size_t knight = load("knight"), raider = load("raider"), tree = load("tree"), rock = load("rock"),
           flowers = load("flowers");

    BlockGrid grid = MakeIsland();
    TerrainBuild build = BuildTerrain(grid, Styles(), 8, 7);
    terrainMaterial_ = std::make_shared<Material>("terrain");
    terrainMaterial_->SetTexture(std::make_shared<Texture>(build.atlas));
    for (const TerrainChunk& chunk : build.chunks)
        terrain_.push_back(std::make_unique<Mesh>(chunk.mesh));

    WaterSurface water = BuildWater(grid, kWaterLevel, 80.0f);
    water_ = std::make_unique<Mesh>(water.mesh);
    waterMaterial_ = std::make_shared<Material>("water", ShaderKind::Water);
    waterMaterial_->SetColor({0.16f, 0.62f, 0.88f, 1});
    waterMaterial_->SetTexture(std::make_shared<Texture>(water.shoreField, TextureFilter::Linear));

    // One batch per model, by the same index; those of the knight and raider stay empty and are
    // skipped below.
    std::vector<MeshData> batches(models_.size());
    auto prop = [&](size_t model, Vec3 at, float yaw, float scale = 1.0f) {
        batches[model].AppendTransformed(models_[model]->meshData(), Place(at, yaw, scale));
    };
    // Scans down from the top layer for the highest solid block. World (-7, 17) falls in column
    // (7, 20), whose top is y = 0.
    auto groundAt = [&](float x, float z) {
        // Floor, as a plain cast rounds towards zero and would pull points just outside the grid
        // into column 0.
        int cx = static_cast<int>(std::floor((x - kOrigin.x) / kCell)),
            cz = static_cast<int>(std::floor((z - kOrigin.z) / kCell));
        for (int y = kSizeY - 1; y >= 0; --y)
            if (grid.Solid(cx, y, cz))
                return grid.CellCorner(cx, y + 1, cz).y;
        return kWaterLevel;
    };
    // The second number is world z. Tree 4 gets a yaw of 148 degrees and a scale of 2.3 + 0.35 * 1
    // = 2.65.
    const Vec2 trees[] = {{-7, 17}, {-3, 22}, {6, 20}, {8, 13}, {-9, 7}, {9, 1}, {1, 24}, {-9, -9}};
    for (size_t i = 0; i < std::size(trees); ++i)
        prop(tree, {trees[i].x, groundAt(trees[i].x, trees[i].y), trees[i].y}, static_cast<float>(i) * 37.0f,
             2.3f + 0.35f * static_cast<float>(i % 3));
    const Vec2 rocks[] = {{-7, 1}, {7, 8}, {5, -8}, {-4, 15}, {8, -4}};
    for (size_t i = 0; i < std::size(rocks); ++i)
        prop(rock, {rocks[i].x, groundAt(rocks[i].x, rocks[i].y), rocks[i].y}, static_cast<float>(i) * 61.0f,
             1.8f + 0.4f * static_cast<float>(i % 2));
    const Vec2 blooms[] = {{-5, 8}, {6, 10}, {-8, 13}, {4, 16}, {7, 3}, {-3, -3}, {9, 19}, {-6, 22}};
    for (size_t i = 0; i < std::size(blooms); ++i)
        prop(flowers, {blooms[i].x, groundAt(blooms[i].x, blooms[i].y), blooms[i].y}, static_cast<float>(i) * 45.0f,
             1.6f);

    for (size_t m = 0; m < batches.size(); ++m)
        if (!batches[m].indices.empty())
            propBatches_.emplace_back(std::make_unique<Mesh>(batches[m]), modelMaterials_[m]);

    // Each figure has its own material instance, as a unit's hit flash needs.
    auto figure = [&](size_t model, Vec3 at, float yaw, float phase) {
        // The raw model pointer stays good because models_ owns each asset through a unique_ptr
        // and is not changed after loading.
        figures_.push_back({models_[model].get(), modelMaterials_[model]->Clone(), Place(at, yaw, 1.9f), phase, true});
    };
    const float squad[][2] = {{-3.5f, 0}, {0, 1.2f}, {3.5f, 0}};
    // Knights and raiders alternate, so even figure indices are knights. The middle pair steps
    // forward to z = 3.2 and 8.8. Height is a plain 0, which holds because this ground is below
    // the terrace.
    for (int i = 0; i < 3; ++i) {
        figure(knight, {squad[i][0], 0, 2.0f + squad[i][1]}, 0, static_cast<float>(i));
        figure(raider, {squad[i][0] * 1.1f, 0, 10.0f - squad[i][1]}, 180, static_cast<float>(i) + 0.5f);
    }
}

void SampleDiorama::Fill(DrawList& list, float time) const {
    // Terrain and baked props already hold world positions, hence the identity matrix.
    for (const auto& mesh : terrain_)
        list.AddMesh(*mesh, *terrainMaterial_, glm::mat4(1.0f));
    list.AddMesh(*water_, *waterMaterial_, glm::mat4(1.0f), 0, false);
    std::vector<PartPose> pose;
    for (const auto& [mesh, material] : propBatches_)
        list.AddMesh(*mesh, *material, glm::mat4(1.0f));
    for (const Placed& placed : figures_) {
        const ModelAsset& model = *placed.model;
        // Resets every part to its rest pose, so no rotation carries over from the figure before.
        pose.assign(model.parts().size(), PartPose{});
        // Swings between -0.5 and 0.5 about every 1.57 seconds; the phase keeps figures out of
        // step.
        float swing = std::sin(time * 4.0f + placed.phase * 1.7f) * 0.5f;
        auto turn = [&](const char* part, float angle) {
            int index = model.FindPart(part);
            // A model without the named part just skips that turn.
            if (index >= 0)
                pose[static_cast<size_t>(index)].rotation = glm::angleAxis(angle, Vec3(1, 0, 0));
        };
        // The right arm stays raised, between -1.2 and -0.6 radians, while the legs below swing
        // against each other.
        turn("armR", -0.9f + swing * 0.6f);
        turn("armL", -swing * 0.5f);
        turn("legL", swing * 0.4f);
        turn("legR", -swing * 0.4f);
        turn("head", 0.08f * std::sin(time * 2.0f + placed.phase));
        list.AddModel(model, *placed.material, placed.world, pose);
    }
}

// Looks from behind the knights towards the raiders. The height must not be 0, as it divides the
// width.
RenderCamera SampleDiorama::Camera(int width, int height) const {
    RenderCamera camera = RenderCamera::LookAt({0, 34, -15}, {0, 0, 8.5f}, 50.0f,
                                               static_cast<float>(width) / static_cast<float>(height), 0.5f, 200.0f);
    camera.vignette = 0.6f;
    // Matches the fog, so distant surfaces fade into the background without a visible edge.
    camera.clearColor = lighting_.fogColor;
    return camera;
}

}  // namespace engine::render
