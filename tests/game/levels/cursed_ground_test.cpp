// Cursed ground: cubes near living enemies' posts count them and show darker looks; deaths lift the curse, and the
// end of the last enemy cleanses the floor at once.
#include "levels_test_support.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/ground/ground_views.h"

namespace levels_test {
namespace {

class CursedGround : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        const int layer = world.AddLayer("GroundCube");
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& cube = world.CreateObject("cube" + std::to_string(i));
            cube.SetLayer(layer);
            cube.transform().SetPosition({i * 8.0f, -1, 0});
            cube.AddBehaviour<engine::BoxCollider>().SetSize(engine::Vec3(2.0f));
            auto material = std::make_shared<engine::render::Material>("cube");
            cube.AddBehaviour<engine::render::MeshRenderer>(std::shared_ptr<const engine::render::Mesh>{}, material);
            cubes.push_back(&cube);
        }
        Start();
    }
    GameEntity Enemy(engine::Vec3 post) {
        GameEntity e = contexts.game.CreateEntity();
        e.isEnemy(true);
        e.AddOriginalPoint(post);
        return e;
    }
    engine::render::MeshRenderer& Renderer(int i) {
        return *cubes[static_cast<size_t>(i)]->GetBehaviour<engine::render::MeshRenderer>();
    }
    GroundCubeView* View(int i) { return cubes[static_cast<size_t>(i)]->GetBehaviour<GroundCubeView>(); }
    std::vector<engine::SceneObject*> cubes;
};

TEST_F(CursedGround, CubesCountTheLivingEnemiesNearThemAndLoseTheCurseWhenTheyDie) {
    // Posts at x = 0, 1 and 3 all reach cube 0; only the one at 3 reaches cube 1, whose near side is 4 away.
    GameEntity a = Enemy({0, 0, 0});
    GameEntity b = Enemy({3, 0, 0});
    GameEntity c = Enemy({1, 0, 0});
    a.isAlive(true);
    b.isAlive(true);
    c.isAlive(true);
    Frames(1);
    ASSERT_NE(View(0), nullptr);
    EXPECT_EQ(View(0)->gameEntity().curseCubeLevel().value, 3);
    EXPECT_EQ(View(0)->curseLevel(), 2);
    EXPECT_EQ(View(0)->shownMaterial(), 2);  // before the game starts, without a bob
    ASSERT_NE(View(1), nullptr);
    EXPECT_EQ(View(1)->curseLevel(), 1);
    EXPECT_EQ(View(2), nullptr);
    a.isAlive(false);
    b.isAlive(false);
    Frames(1);
    EXPECT_EQ(View(0)->curseLevel(), 1);
    EXPECT_EQ(View(1)->curseLevel(), 0);
    EXPECT_EQ(View(1)->shownMaterial(), 0);
}

TEST_F(CursedGround, ADeathWhereNoLivingEnemyEverStoodMakesNoCubes) {
    GameEntity far = Enemy({16, 0, 0});
    far.isAlive(true);
    far.isAlive(false);
    Frames(1);
    EXPECT_EQ(View(2), nullptr);
}

TEST_F(CursedGround, NoEnemyLeftCleansesEveryCubeInTheSameFrame) {
    GameEntity a = Enemy({0, 0, 0});
    GameEntity b = Enemy({2, 0, 0});
    a.isAlive(true);
    b.isAlive(true);
    Frames(1);
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Frames(1);
    EXPECT_EQ(View(0)->gameEntity().curseCubeLevel().value, 0);
    EXPECT_EQ(View(0)->shownMaterial(), 0);
}

// Once play has begun a change bobs the cube, and the new look is applied at the bob's middle and end; only while
// it is out of line with the ground does it cast a shadow.
TEST_F(CursedGround, DuringPlayTheCubeBobsUpAndBackWhileItsLookChanges) {
    contexts.game.currentGameEntity().isGameStarted(true);
    GameEntity a = Enemy({0, 0, 0});
    a.isAlive(true);
    Frames(1);
    EXPECT_EQ(View(0)->shownMaterial(), 0);
    Frames(15);  // a quarter second up
    EXPECT_NEAR(cubes[0]->transform().position().y, -1 + 0.35f, 0.02f);
    EXPECT_EQ(View(0)->shownMaterial(), 1);
    EXPECT_TRUE(Renderer(0).castShadows());  // out of line with the ground, its shadow shows
    Frames(16);
    EXPECT_NEAR(cubes[0]->transform().position().y, -1, 0.02f);
    EXPECT_FALSE(Renderer(0).castShadows());  // back in line, its shadow would fall under the ground
}

}  // namespace
}  // namespace levels_test
