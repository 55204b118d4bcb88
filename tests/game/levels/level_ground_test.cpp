// The ground of a level template: merged blocks, except the top cubes near an enemy's post, which stay cubes on
// the "GroundCube" layer so that the curse finds them.
#include "levels_test_support.h"

#include "engine/nav/navigation.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/ground/ground_views.h"
#include "game/levels/look/level_look.h"

namespace levels_test {
namespace {

class LevelGroundTest : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("g", R"({ "name": "g",
          "behaviours": [ { "type": "GameLevelView", "winnerFlagView": "Flag", "enemyUnitAreas": ["Squad"] },
                          { "type": "LevelGround", "origin": [-8, 0, 0], "cell": 2, "depth": 1, "water": false,
                            "map": [ "gggggggg", "gggggggg", "gggggggg", "gggggggg",
                                     "gggggggg", "gggggggg", "gggggggg", "gggggggg" ],
                            "legend": [ { "key": "g", "decor": [ { "model": "decor_grass", "share": 0.5 },
                                                                { "model": "decor_patch", "share": 0.3, "nearPosts": false } ] } ] } ],
          "children": [
            { "name": "Squad", "position": [0, 0, 8], "behaviours": [ { "type": "EnemyUnitArea", "units": ["Squad/E0"] } ],
              "children": [ { "name": "E0", "behaviours": [ { "type": "TestUnit" } ] } ] },
            { "name": "Flag", "position": [0, 0, 14], "behaviours": [ { "type": "WinnerFlagView" } ] } ] })");
        AddStage("g", 1, 0, 1, 1);
        Start();
    }
};

TEST_F(LevelGroundTest, CubesAroundAPostStayApartAndTakeTheCurse) {
    auto* level = world.FindObject("g")->GetBehaviour<LevelGround>();
    ASSERT_NE(level, nullptr);
    // Cells of 2 m whose box lies within 5 m of the post at (0, 0, 8), on the 16 by 16 m floor.
    EXPECT_GT(level->separateCubeCount(), 12);
    EXPECT_LT(level->separateCubeCount(), 64);
    GameEntity enemy = contexts.game.CreateEntity();
    enemy.isEnemy(true);
    enemy.AddOriginalPoint({0, 0, 8});
    enemy.isAlive(true);
    Frames(1);
    const int cursed = MemberCount(contexts.game, GameMatcher::CursedCube);
    EXPECT_GT(cursed, 4);
    EXPECT_LE(cursed, level->separateCubeCount());
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Frames(1);
    for (GameEntity cube : Members(contexts.game, GameMatcher::CursedCube))
        EXPECT_EQ(cube.curseCubeLevel().value, 0);
}

// Path finding knows only colliders, so the merged floor must bring its own: a unit walks from one corner of the
// level to the other, across the post's loose cubes, and finds no ground beyond the map.
TEST_F(LevelGroundTest, TheMergedFloorIsWalkableGround) {
    auto* level = world.FindObject("g")->GetBehaviour<LevelGround>();
    ASSERT_NE(level, nullptr);
    EXPECT_GT(level->walkableStripCount(), 0);
    engine::Navigation nav(physics, engine::NamedLayers(world, {"GroundCube", "Ground"}),
                           engine::NamedLayers(world, {"Obstacle"}));
    nav.SyncGeometry();
    nav.world().RebuildIfNeeded();
    ASSERT_TRUE(nav.world().hasMesh());
    const std::vector<engine::Vec3> path = nav.world().FindPath({-7, 0, 1}, {7, 0, 15});
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, 7, 0.3f);
    EXPECT_NEAR(path.back().z, 15, 0.3f);
    EXPECT_FALSE(nav.world().Snap({0, 0, 30}).has_value()) << "beyond the map there is no ground";
}

// Decorations stand on about their share of the cells; those on the post's loose
// cubes are the cubes' children, so they sink and rise with them, and none has a collider (the walking test above
// crosses the same decorated floor). An entry kept away from the posts stands on no loose cube.
TEST_F(LevelGroundTest, DecorationsCoverTheirShareAndRideTheLooseCubes) {
    auto* level = world.FindObject("g")->GetBehaviour<LevelGround>();
    ASSERT_NE(level, nullptr);
    std::map<std::string, int> onFloor;
    std::map<std::string, int> onCubes;
    std::vector<engine::render::MeshRenderer*> renderers;
    world.FindObject("g")->GetBehavioursInChildren(renderers, true);
    for (engine::render::MeshRenderer* renderer : renderers) {
        engine::SceneObject& object = renderer->object();
        if (object.name().rfind("decor-", 0) != 0)
            continue;
        EXPECT_EQ(object.GetBehaviour<engine::Collider>(), nullptr);
        EXPECT_FALSE(renderer->castShadows());
        const engine::SceneObject* parent = object.parentObject();
        ASSERT_NE(parent, nullptr);
        if (parent->name() == "ground-cube") {
            ++onCubes[object.name()];
            EXPECT_NEAR(object.transform().position().y - parent->transform().position().y, 1.0f, 1e-4f);
        } else {
            ++onFloor[object.name()];
            EXPECT_NEAR(object.transform().position().y, 0.0f, 1e-4f);
        }
    }
    // 64 cells: about 32 with grass and 19 with a patch, less the patches the post's cubes would have carried.
    const int grass = onFloor["decor-decor_grass"] + onCubes["decor-decor_grass"];
    EXPECT_GT(grass, 20);
    EXPECT_LT(grass, 44);
    EXPECT_GT(onCubes["decor-decor_grass"], 0);
    EXPECT_GT(onFloor["decor-decor_patch"], 4);
    EXPECT_EQ(onCubes["decor-decor_patch"], 0);
    EXPECT_EQ(grass + onFloor["decor-decor_patch"], level->decorationCount());
}

class SolidGroundTest : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("w", R"({ "name": "w",
          "behaviours": [ { "type": "GameLevelView", "winnerFlagView": "Flag", "enemyUnitAreas": [] },
                          { "type": "LevelGround", "origin": [-4, 0, 0], "cell": 2, "depth": 1, "water": false,
                            "map": [ "g##g", "gggg" ],
                            "legend": [ { "key": "g" }, { "key": "#", "height": 1 } ] } ],
          "children": [
            { "name": "Gate", "position": [10, 0, 0],
              "behaviours": [ { "type": "LevelBlocker", "size": [2, 2, 0.5] } ] },
            { "name": "Flag", "position": [0, 0, 14], "behaviours": [ { "type": "WinnerFlagView" } ] } ] })");
        AddStage("w", 1, 0, 1, 0);
        Start();
    }
    // A hero-sized body at `from`, pushed `by`; where it ends.
    engine::Vec3 Walk(engine::Vec3 from, engine::Vec3 by) {
        engine::SceneObject& body = world.CreateObject("walker");
        auto& mover = body.AddBehaviour<engine::CapsuleMover>();
        mover.SetRadius(0.4f);
        mover.SetHeight(1.8f);
        mover.SetCenter({0, 0.9f, 0});
        body.transform().SetPosition(from);
        mover.Move(by);
        const engine::Vec3 end = body.transform().position();
        body.SetActive(false);
        world.Destroy(body);
        return end;
    }
};

TEST_F(SolidGroundTest, RaisedCellsAndAnActiveBlockerStopTheHero) {
    auto* level = world.FindObject("w")->GetBehaviour<LevelGround>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->wallCount(), 1) << "one run of two raised cells is one box";
    // The raised pair covers x -2..2, z 2..4; the floor beside it is open.
    EXPECT_LT(Walk({0, 0, 0.5f}, {0, 0, 5}).z, 2.0f);
    EXPECT_NEAR(Walk({3, 0, 0.5f}, {0, 0, 5}).z, 5.5f, 0.01f);
    // The gate holds until its object goes.
    EXPECT_LT(Walk({10, 0, -2}, {0, 0, 4}).z, -0.25f);
    world.FindObject("w/Gate")->SetActive(false);
    EXPECT_NEAR(Walk({10, 0, -2}, {0, 0, 4}).z, 2.0f, 0.01f);
}

}  // namespace
}  // namespace levels_test
