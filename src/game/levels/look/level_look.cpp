/*
 * Builds a level's ground from a text map and a legend, and places single models and blockers. On
 * waking, the ground turns each map character into a column of blocks, then splits the result:
 * most cells go into one merged terrain, floor cells near enemy posts become separate cubes that
 * can move, and raised cells become wall boxes. Since the merged terrain has no collider, the
 * plain floor cells get walkable boxes of their own. Props and decorations take their place, turn
 * and size from hashes of the cell, so a map looks the same every run.
 */
#include "game/levels/look/level_look.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/block_terrain.h"
#include "engine/render/block_terrain_view.h"
#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/world.h"
#include "game/levels/objects/level_views.h"

namespace {

namespace render = engine::render;

// The base lies behind this line and every stage beyond it. Each ground's sea keeps to its own side, so the two seas
// never lie one over the other: a stage's lava would otherwise show through the base's blue water near the line.
constexpr float kFrontBorderZ = 0;

// Reads the file on every call. LevelGround::Model keeps the result for the ground's many props,
// while a LevelModel loads its own.
std::shared_ptr<const render::ModelAsset> LoadModel(engine::World& world, const std::string& name) {
    const std::filesystem::path file = world.service<engine::Resources>().Locate("models/" + name, ".model");
    return std::make_shared<const render::ModelAsset>(render::LoadBoxModel(file));
}

// A small, repeatable number from a cell's place, so props turn and lean the same way every run.
std::uint32_t CellHash(int x, int z) {
    // The casts to unsigned make negative places legal and let the products wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(z) * 19349663U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    // Folds the high bits down, because the callers take small remainders, which depend heavily on
    // the low bits.
    return h ^ (h >> 15);
}

// The decoration a cell gets from its key's list, or none: a second hash of the place, so that which cells are
// decorated does not follow how their props turn.
const LevelGroundDecor* PickDecor(const LevelGroundKey& key, int x, int z) {
    if (key.decor.empty())
        return nullptr;
    // The roll lies in [0, 1) and is held against the running sum of the shares. With shares 0.2
    // and 0.1, a roll of 0.25 takes the second entry and 0.35 takes none; entries that start at a
    // sum of 1 or more can never be picked.
    const float roll = static_cast<float>(CellHash(x * 31 + 7, z * 17 - 11) % 10000U) / 10000.0f;
    float sum = 0;
    for (const LevelGroundDecor& decor : key.decor) {
        sum += decor.share;
        if (roll < sum)
            return &decor;
    }
    return nullptr;
}

render::BlockLayout LayoutNamed(const std::string& name) {
    static const std::map<std::string, render::BlockLayout> kLayouts = {{"", render::BlockLayout::Plain},
                                                                        {"tiles", render::BlockLayout::Tiles},
                                                                        {"planks", render::BlockLayout::Planks},
                                                                        {"bricks", render::BlockLayout::Bricks}};
    const auto found = kLayouts.find(name);
    // An unknown name stops the load with an error that quotes it, rather than falling back to
    // some layout.
    if (found == kLayouts.end())
        throw std::runtime_error("LevelGround: no block layout is called \"" + name + "\"");
    return found->second;
}

render::BlockStyle StyleOf(const LevelGroundKey& key) {
    render::BlockStyle style;
    style.top = key.top;
    style.side = key.side;
    style.bottom = key.bottom;
    style.fringeRows = key.fringeRows;
    style.band = key.band;
    style.topLayout = LayoutNamed(key.layout);
    style.sideLayout = LayoutNamed(key.sideLayout);
    return style;
}

// The shortest distance from a point to a cube, in the flat plane and in height.
float DistanceToBox(engine::Vec3 p, engine::Vec3 centre, float half) {
    // Each axis keeps only what sticks out past the cube's face, so a point inside has distance 0.
    // With half 0.5, a point 2 to the side of the centre and level with it is 1.5 away.
    const engine::Vec3 d = glm::max(glm::abs(p - centre) - engine::Vec3(half), engine::Vec3(0.0f));
    return glm::length(d);
}

// A run of raised cells in one map line, all of one height: one box keeps the hero and the units out.
struct Wall {
    // The leftmost cell of the run; z is the grid line, which counts from the map's last line
    // upwards.
    int x = 0;
    int z = 0;
    int length = 1;
    int height = 1;
};

// Only the last wall is tried, so cells must come line by line with x rising. Cells 3, 4 and 5 of
// height 2 make one wall at 3 of length 3; a gap or another height starts a new one.
void AddToWalls(std::vector<Wall>& walls, int x, int z, int height) {
    if (!walls.empty()) {
        Wall& last = walls.back();
        if (last.z == z && last.height == height && last.x + last.length == x) {
            ++last.length;
            return;
        }
    }
    walls.push_back({x, z, 1, height});
}

}  // namespace

void LevelGroundDecor::Bind(engine::FieldBinder& b) {
    b.Field("model", model);
    b.Field("share", share);
    b.Field("scale", scale);
    b.Field("tint", tint);
    b.Field("nearPosts", nearPosts);
}

void LevelGroundKey::Bind(engine::FieldBinder& b) {
    b.Field("key", key);
    b.Field("top", top);
    b.Field("side", side);
    b.Field("bottom", bottom);
    b.Field("fringeRows", fringeRows);
    b.Field("band", band);
    b.Field("layout", layout);
    b.Field("sideLayout", sideLayout);
    b.Field("height", height);
    b.Field("prop", prop);
    b.Field("propScale", propScale);
    b.Field("propTint", propTint);
    // The one field of a key that data may leave out; the list then stays empty and PickDecor
    // returns null.
    b.Optional("decor", decor, "a ground key may carry no decoration");
}

void LevelGround::Bind(engine::FieldBinder& b) {
    b.Field("map", map);
    b.Field("legend", legend);
    b.Field("origin", origin);
    b.Field("cell", cell);
    b.Field("depth", depth);
    b.Field("water", water);
    b.Field("waterColor", waterColor);
    b.Field("lava", lava);
    b.Field("curseReach", curseReach);
}

std::shared_ptr<const render::ModelAsset> LevelGround::Model(const std::string& name) {
    // A new name makes an empty slot, which is filled below. If the load throws, the slot stays
    // empty and the next request tries again.
    auto& slot = models_[name];
    if (!slot)
        slot = LoadModel(world(), name);
    return slot;
}

std::vector<engine::Vec3> LevelGround::EnemyPosts() const {
    std::vector<engine::Vec3> posts;
    // Climbs to the nearest object with a LevelSchema, or to the topmost parent if there is none,
    // because the enemy areas are not children of the ground itself.
    engine::SceneTransform* root = &transform();
    while (root->parent() != nullptr && root->object().GetBehaviour<LevelSchema>() == nullptr)
        root = root->parent();
    std::vector<EnemyUnitArea*> areas;
    root->object().GetBehavioursInChildren(areas, true);
    for (EnemyUnitArea* area : areas)
        for (int i = 0; i < area->transform().childCount(); ++i)
            posts.push_back(area->transform().child(i).position());
    return posts;
}

void LevelGround::Awake() {
    // Lines may differ in length. The longest sets the grid's width, and the missing cells of
    // shorter ones stay empty.
    const int rows = static_cast<int>(map.size());
    int columns = 0;
    for (const std::string& line : map)
        columns = std::max(columns, static_cast<int>(line.size()));
    if (rows == 0 || columns == 0)
        return;
    std::map<char, size_t> keys;
    std::vector<render::BlockStyle> styles;
    for (size_t i = 0; i < legend.size(); ++i) {
        // The check counts bytes, so a character that takes several bytes in UTF-8 is refused too.
        if (legend[i].key.size() != 1)
            throw std::runtime_error("LevelGround: a legend key is one character, not \"" + legend[i].key + "\"");
        // If a key appears twice, the later entry wins. Styles are still added for both, so that a
        // legend index is also the index of its style.
        keys[legend[i].key[0]] = i;
        styles.push_back(StyleOf(legend[i]));
    }
    int maxHeight = 0;
    for (const LevelGroundKey& key : legend)
        maxHeight = std::max(maxHeight, key.height);
    // The layers below the floor, the floor itself and the tallest raised part. With depth 2 and a
    // greatest height of 3 there are 6 layers: the floor is layer 2 and the highest cube layer 5.
    const int layers = depth + 1 + maxHeight;
    // Layer `depth` holds the floor cubes, whose tops are at y = 0.
    render::BlockGrid grid(columns, layers, rows, origin - engine::Vec3(0, cell * (depth + 1), 0), cell);
    const std::vector<engine::Vec3> posts = EnemyPosts();
    struct Loose {
        engine::Vec3 centre;
        size_t style;
        // Points into the legend, which must not change while the ground is being built.
        const LevelGroundDecor* decor;
        std::uint32_t hash;
    };
    std::vector<Loose> loose;
    // The merged floor has no collider of its own, so path finding would know only the loose cubes: each row's
    // runs of merged floor cells become one walkable box.
    std::vector<std::vector<bool>> walkable(static_cast<size_t>(rows), std::vector<bool>(columns, false));
    std::vector<Wall> walls;
    for (int r = 0; r < rows; ++r) {
        const std::string& line = map[static_cast<size_t>(r)];
        // The map is written with its far side on top: of 10 lines, the first is z = 9 and the
        // last z = 0.
        const int z = rows - 1 - r;
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            auto found = keys.find(line[static_cast<size_t>(x)]);
            // A character missing from the legend is a hole: no blocks, no collider and no
            // decoration.
            if (found == keys.end())
                continue;
            const LevelGroundKey& key = legend[found->second];
            const int top = depth + key.height;
            // Block 0 means empty, so legend entry 0 is block 1. The number must fit in a byte,
            // which limits the legend to 255 entries.
            const auto block = static_cast<std::uint8_t>(found->second + 1);
            for (int y = 0; y <= top; ++y)
                grid.Set(x, y, z, block);
            const engine::Vec3 centre = grid.CellCorner(x, top, z) + engine::Vec3(cell * 0.5f);
            // Heights count from the floor. A negative height makes a sunken column, which gets
            // neither a wall here nor a walkable box below.
            if (key.height > 0)
                AddToWalls(walls, x, z, key.height);
            const LevelGroundDecor* decor = PickDecor(key, x, z);
            // A separate hash with the coordinates swapped, so a decoration's place and turn do
            // not follow from the roll that picked it.
            const std::uint32_t decorHash = CellHash(z * 13 + 5, x * 29 + 3);
            const engine::Vec3 cellTop = centre + engine::Vec3(0, cell * 0.5f, 0);
            bool decorOnCube = false;
            if (key.height == 0) {
                bool nearPost = false;
                for (const engine::Vec3& post : posts)
                    nearPost = nearPost || DistanceToBox(post, centre, cell * 0.5f) <= curseReach;
                if (nearPost) {
                    // The top cube is taken out of the merged terrain, or it would be drawn twice
                    // and a hidden copy would stay in place while the loose one moves. It gets no
                    // walkable mark, as it has its own collider.
                    grid.Set(x, top, z, 0);
                    loose.push_back({centre, found->second, decor, decorHash});
                    decorOnCube = true;
                } else {
                    walkable[static_cast<size_t>(r)][static_cast<size_t>(x)] = true;
                }
            }
            // On a loose cube the decoration waits until the cube's object exists, since it has to
            // be that object's child.
            if (decor != nullptr && !decorOnCube)
                AddDecoration(*decor, decorHash, cellTop, transform());
            if (!key.prop.empty()) {
                // Different parts of one hash give the shift, turn and size: up to 0.3 either way,
                // not scaled by the cell, any whole degree, and 0.85 to 1.14 times the key's
                // scale.
                const std::uint32_t h = CellHash(x, z);
                engine::SceneObject& prop = world().CreateObject("prop-" + key.prop, &transform());
                prop.transform().SetPosition(
                    centre + engine::Vec3((h % 7) * 0.1f - 0.3f, cell * 0.5f, ((h >> 4) % 7) * 0.1f - 0.3f));
                prop.transform().SetEulerAngles({0, static_cast<float>(h % 360), 0});
                const float scale = key.propScale * (0.85f + ((h >> 9) % 30) / 100.0f);
                prop.transform().SetLocalScale(engine::Vec3(scale));
                auto& renderer = prop.AddBehaviour<render::MeshRenderer>(Model(key.prop),
                                                                         std::make_shared<render::Material>("prop"));
                renderer.sharedMaterial()->SetColor(key.propTint);
                ++props_;
            }
        }
    }
    engine::SceneObject& merged = world().CreateObject("ground", &transform());
    render::WaterSettings sea{.enabled = water, .color = waterColor, .lava = lava};
    // Compares the ground's near and far edges with the border, then gives the limit relative to
    // the ground's own object. A ground at z = -20 with 20 lines of cell 1 ends at the border and
    // gets farZ = 20. One that straddles the border gets no limit.
    const float nearEdge = transform().position().z + origin.z;
    if (nearEdge + rows * cell <= kFrontBorderZ)
        sea.farZ = kFrontBorderZ - transform().position().z;
    else if (nearEdge >= kFrontBorderZ)
        sea.nearZ = kFrontBorderZ - transform().position().z;
    // Built only after the whole map is read, when the loose cubes have been cut out of the grid.
    merged.AddBehaviour<render::BlockTerrainView>().Build(grid, styles, sea);

    AddWalkableFloor(walkable);

    // One mesh a style for the loose cubes, centred on the cube's own object.
    const int cubeLayer = world().AddLayer("GroundCube");
    std::map<size_t, std::pair<std::shared_ptr<const render::Mesh>, std::shared_ptr<render::Texture>>> cubeMeshes;
    for (const Loose& cube : loose) {
        auto& made = cubeMeshes[cube.style];
        // The first cube of a style builds the mesh and texture, and later ones share them.
        if (!made.first) {
            render::BlockGrid one(1, 1, 1, engine::Vec3(-cell * 0.5f), cell);
            // The small grid is given a single style, so its block is 1 whatever the style's place
            // in the legend.
            one.Set(0, 0, 0, 1);
            render::TerrainBuild build = render::BuildTerrain(one, {styles[cube.style]}, 8, 7);
            made.first = std::make_shared<const render::Mesh>(build.chunks.front().mesh);
            made.second = std::make_shared<render::Texture>(build.atlas);
        }
        engine::SceneObject& object = world().CreateObject("ground-cube", &transform());
        object.SetLayer(cubeLayer);
        object.transform().SetPosition(cube.centre);
        // One material a cube over the shared texture, so that a colour set on one cube does not
        // spread to the others.
        auto material = std::make_shared<render::Material>("ground-cube");
        material->SetTexture(made.second);
        // Flush with the ground, its shadow would fall under the ground; it casts one only while the curse bobs it.
        object.AddBehaviour<render::MeshRenderer>(made.first, material).SetCastShadows(false);
        object.AddBehaviour<engine::BoxCollider>().SetSize(engine::Vec3(cell));
        ++separateCubes_;
        // A decoration on a loose cube rides on it as the curse bobs it.
        if (cube.decor != nullptr && cube.decor->nearPosts)
            AddDecoration(*cube.decor, cube.hash, cube.centre + engine::Vec3(0, cell * 0.5f, 0), object.transform());
    }

    // Raised cells stand in the way of the hero and cut the units' walkable area.
    const int obstacleLayer = world().AddLayer("Obstacle");
    for (const Wall& wall : walls) {
        const engine::Vec3 size(cell * static_cast<float>(wall.length), cell * static_cast<float>(wall.height), cell);
        // The box starts in the layer above the floor. With cell 1, length 3 and height 2 it
        // measures 3 by 2 by 1, and its centre lies 1.5, 1 and 0.5 from this corner.
        const engine::Vec3 corner = grid.CellCorner(wall.x, depth + 1, wall.z);
        engine::SceneObject& object = world().CreateObject("wall", &transform());
        object.SetLayer(obstacleLayer);
        object.transform().SetPosition(corner + size * 0.5f);
        object.AddBehaviour<engine::BoxCollider>().SetSize(size);
        ++walls_;
    }
}

void LevelGround::AddDecoration(const LevelGroundDecor& decor, std::uint32_t hash, engine::Vec3 top,
                                engine::SceneTransform& parent) {
    // An entry without a model still takes its share of the roll, but puts nothing on the cell.
    if (decor.model.empty())
        return;
    // Anywhere on the cell but its rim, so neighbours' decorations do not line up in rows.
    const float spread = cell * 0.6f;
    // Each remainder is divided by its greatest value, giving -0.5 to 0.5 of the spread, or at
    // most 0.3 of a cell from the middle.
    const engine::Vec3 offset(((hash % 97U) / 96.0f - 0.5f) * spread, 0, (((hash >> 8) % 89U) / 88.0f - 0.5f) * spread);
    engine::SceneObject& object = world().CreateObject("decor-" + decor.model, &parent);
    object.transform().SetPosition(top + offset);
    object.transform().SetEulerAngles({0, static_cast<float>((hash >> 16) % 360U), 0});
    object.transform().SetLocalScale(engine::Vec3(decor.scale * (0.85f + ((hash >> 5) % 31U) / 100.0f)));
    auto material = std::make_shared<render::Material>("decor");
    material->SetColor(decor.tint);
    auto& renderer = object.AddBehaviour<render::MeshRenderer>(Model(decor.model), material);
    // Ankle-high detail: its shadow would cost a draw for next to nothing on screen.
    renderer.SetCastShadows(false);
    ++decorations_;
}

void LevelGround::AddWalkableFloor(const std::vector<std::vector<bool>>& walkable) {
    const int floorLayer = world().AddLayer("Ground");
    const int rows = static_cast<int>(walkable.size());
    for (int r = 0; r < rows; ++r) {
        const std::vector<bool>& line = walkable[static_cast<size_t>(r)];
        const int columns = static_cast<int>(line.size());
        // For a line of two walkable cells, a hole and one more, with cell 1, this makes a strip
        // of width 2 centred at 1 and one of width 1 centred at 3.5. Runs are not joined across
        // lines.
        for (int start = 0; start < columns;) {
            if (!line[static_cast<size_t>(start)]) {
                ++start;
                continue;
            }
            int end = start;
            while (end < columns && line[static_cast<size_t>(end)])
                ++end;
            const float width = cell * static_cast<float>(end - start);
            const int z = rows - 1 - r;
            engine::SceneObject& strip = world().CreateObject("ground-walk", &transform());
            strip.SetLayer(floorLayer);
            // Repeats the grid's arithmetic, including the flipped line order, so the boxes lie
            // exactly in the floor layer with their tops at the origin's height.
            strip.transform().SetPosition(origin + engine::Vec3(cell * static_cast<float>(start) + width * 0.5f,
                                                                -cell * 0.5f, cell * (static_cast<float>(z) + 0.5f)));
            strip.AddBehaviour<engine::BoxCollider>().SetSize(engine::Vec3(width, cell, cell));
            ++walkableStrips_;
            // The end is one past the run and always beyond the start, so the loop moves on.
            start = end;
        }
    }
}

void LevelModel::Bind(engine::FieldBinder& b) {
    b.Field("model", model);
    b.Field("tint", tint);
    b.Field("shadows", shadows);
}

void LevelModel::Awake() {
    // Without a model name the object stays as it is and gets no renderer.
    if (model.empty())
        return;
    auto material = std::make_shared<render::Material>(model);
    material->SetColor(tint);
    auto& renderer = object().AddBehaviour<render::MeshRenderer>(LoadModel(world(), model), material);
    renderer.SetCastShadows(shadows);
}

void LevelBlocker::Bind(engine::FieldBinder& b) {
    b.Field("size", size);
}

void LevelBlocker::Awake() {
    // The same layer as the ground's walls, so a placed blocker counts as an obstacle just as a
    // raised cell does.
    object().SetLayer(world().AddLayer("Obstacle"));
    auto& box = object().AddBehaviour<engine::BoxCollider>();
    // Size and centre go together: a height of 2 puts the centre at 1, and the box spans 0 to 2
    // above the object.
    box.SetSize(size);
    // The object stands on the floor; the box rises from there.
    box.SetCenter({0, size.y * 0.5f, 0});
}

void RegisterLevelLookBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<LevelGround>("LevelGround");
    registry.Register<LevelModel>("LevelModel");
    registry.Register<LevelBlocker>("LevelBlocker");
}
