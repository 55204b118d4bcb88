#pragma once
// How a level looks, written by hand in its template: a map of characters for the ground and its props, and box
// models placed by name. The ground is merged into a few meshes, except the top cubes around the enemies' posts,
// which stay cubes of their own (a renderer and a collider on the "GroundCube" layer) so the curse can darken and
// bob them one by one. Raised cells (walls, cliffs, dunes) get boxes on the "Obstacle" layer: the hero cannot walk
// through them and the units' walkable area leaves them out.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {
class BehaviourRegistry;
}
namespace engine::render {
class ModelAsset;
}

// Small ground detail scattered over a share of a key's cells (grass tufts, shells, pebbles...): the cell's hash
// picks which cells get one, so a stage looks the same every run. Decorations have no collider; on walkable cells
// they must stay ankle-high, since the hero and the units walk through them.
struct LevelGroundDecor {
    std::string model;
    float share = 0;  // of the key's cells, 0..1; the shares of one key add up to 1 at most
    float scale = 1;
    engine::Color tint{1, 1, 1, 1};
    // Whether it also stands on the loose cubes around the enemies' posts: the curse darkens the cube and not the
    // decoration, so a flat patch there would read as a hole in the dark ground.
    bool nearPosts = true;
    void Bind(engine::FieldBinder& b);
};

// A character of the ground map: its block style and, optionally, a box model standing on it.
struct LevelGroundKey {
    std::string key;
    engine::Color top{0.45f, 0.75f, 0.3f, 1};
    engine::Color side{0.55f, 0.4f, 0.28f, 1};
    engine::Color bottom{0.45f, 0.33f, 0.24f, 1};
    int fringeRows = 2;
    // Bands of layered rock of this colour across the cell's top ("" for none).
    engine::Color band{0, 0, 0, 0};
    // How the top and the sides below the fringe are laid out: "" plain, "tiles", "planks" or "bricks".
    std::string layout;
    std::string sideLayout;
    // Height of the cell's top in cells; 0 is the walkable floor at y = 0.
    int height = 0;
    // A model standing on the cell ("" for none), its size and tint.
    std::string prop;
    float propScale = 1;
    engine::Color propTint{1, 1, 1, 1};
    std::vector<LevelGroundDecor> decor;
    void Bind(engine::FieldBinder& b);
};

class LevelGround final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    // The first line is the far edge (+z); the last line starts at `origin.z`; column 0 starts at `origin.x`.
    std::vector<std::string> map;
    std::vector<LevelGroundKey> legend;
    engine::Vec3 origin{-16, 0, 0};
    float cell = 2;
    int depth = 3;  // cells of cliff below the floor
    bool water = true;
    // The sea's colour round and between the cells.
    engine::Color waterColor{0.16f, 0.62f, 0.88f, 1};
    // A volcano's sea is lava: glowing blocks under drifting crust, tinted by the sea's colour.
    bool lava = false;
    // Distance from an enemy's post within which top cubes stay separate.
    float curseReach = 5;

    int separateCubeCount() const { return separateCubes_; }
    int propCount() const { return props_; }
    int walkableStripCount() const { return walkableStrips_; }
    int wallCount() const { return walls_; }
    int decorationCount() const { return decorations_; }

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    std::vector<engine::Vec3> EnemyPosts() const;
    void AddWalkableFloor(const std::vector<std::vector<bool>>& walkable);
    std::shared_ptr<const engine::render::ModelAsset> Model(const std::string& name);
    void AddDecoration(const LevelGroundDecor& decor, std::uint32_t hash, engine::Vec3 top,
                       engine::SceneTransform& parent);

    std::map<std::string, std::shared_ptr<const engine::render::ModelAsset>> models_;
    int separateCubes_ = 0;
    int props_ = 0;
    int walkableStrips_ = 0;
    int walls_ = 0;
    int decorations_ = 0;
};

// A box model by name from the models folder, drawn at this object.
class LevelModel final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    std::string model;
    engine::Color tint{1, 1, 1, 1};
    bool shadows = true;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

// A box on the "Obstacle" layer that the hero cannot pass and the units walk around, for as long as its object is
// active: a closed door, a gate, a fence.
class LevelBlocker final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    engine::Vec3 size{1, 2, 1};

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

void RegisterLevelLookBehaviours(engine::BehaviourRegistry& registry);
