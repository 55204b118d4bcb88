// Captive villagers react to the hero's nearness once per entry and exit, and unguarded ones keep a marker on
// screen, on the edge of the view that the line from the hero leaves by.
#include "allies_test_support.h"
#include "engine/camera/camera.h"
#include "game/units/villager_reaction/villager_reaction_systems.h"

namespace allies_test {
namespace {

using engine::Vec3;

class VillagerReactionTest : public AlliesTest {
protected:
    void SetUp() override {
        systems.Add(MakePlayerNearVillagerExecuteSystem(contexts.game));
        Start();
        StartPlay();
        hero = UnitAt({0, 0, 0}, "hero");
        hero.isPlayer(true);
        // A camera behind the hero looking along +z.
        engine::SceneObject& eye = world.CreateObject("camera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddBehaviour<engine::Camera>();
        GameEntity cameraEntity = contexts.game.CreateEntity();
        cameraEntity.isGameCamera(true);
        cameraEntity.AddGameRendererCamera(engine::Ref<engine::Camera>(camera));
    }

    GameEntity Villager(Vec3 p, bool locked) {
        GameEntity v = UnitAt(p, "villager");
        v.isUnit(false);
        v.isVillager(true);
        v.isLockedVillager(locked);
        v.AddEmotionDistance(9.0f);  // squared: 3 m
        v.AddPlayerInEmotionDistance(false);
        return v;
    }

    GameEntity hero;
    engine::Camera* camera = nullptr;
};

TEST_F(VillagerReactionTest, TheBubbleOpensOnEntryAndClosesOnExitAndGuardedOnesGetNoMarker) {
    GameEntity guarded = Villager({0, 0, 10}, true);
    Frame();
    EXPECT_FALSE(guarded.playerInEmotionDistance().value);
    EXPECT_FALSE(guarded.hasVillagerUIPointPosition());
    hero.transform().value->SetPosition({0, 0, 8});
    Frame();
    EXPECT_TRUE(guarded.playerInEmotionDistance().value);
    hero.transform().value->SetPosition({0, 0, 0});
    Frame();
    EXPECT_FALSE(guarded.playerInEmotionDistance().value);

    guarded.isFreeVillager(true);
    hero.transform().value->SetPosition({0, 0, 9});
    Frame();
    EXPECT_FALSE(guarded.playerInEmotionDistance().value);  // a freed villager is left alone
}

TEST_F(VillagerReactionTest, AMarkerIsTheVillagersOwnPointInViewOrTheEdgeItLeavesBy) {
    GameEntity ahead = Villager({0, 0, 10}, false);
    GameEntity left = Villager({-200, 0, 10}, false);
    GameEntity above = Villager({0, 200, 10}, false);
    GameEntity onHero = Villager({0, 0, 0}, false);
    Frame();
    EXPECT_EQ(ahead.planeCameraSide().value, 0);
    const Vec3 own = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.villagerUIPointPosition().value.x, own.x, 1e-3f);
    EXPECT_NEAR(ahead.villagerUIPointPosition().value.y, own.y, 1e-3f);
    EXPECT_EQ(left.planeCameraSide().value, 0);
    EXPECT_NEAR(left.villagerUIPointPosition().value.x, 0.0f, 1.0f);  // on the left edge of the screen
    EXPECT_EQ(above.planeCameraSide().value, 3);
    EXPECT_NEAR(above.villagerUIPointPosition().value.y, camera->screenSize().y, 1.0f);
    const Vec3 heroPoint = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(onHero.planeCameraSide().value, 0);
    EXPECT_NEAR(onHero.villagerUIPointPosition().value.x, heroPoint.x, 1e-3f);
}

}  // namespace
}  // namespace allies_test
