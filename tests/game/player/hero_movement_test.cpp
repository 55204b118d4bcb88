// Walking by the stick: speed by the curve, turning by at most the turning speed per update, the held facing,
// stopping, resting time, the front border line and the reset on a level load.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

// Walks the hero by setting the joystick entity's direction and angle, one frame per Steer call,
// and reads back its position, velocity, facing and marks. Facing is compared as a yaw in degrees,
// where 0 looks along +z and 90 along +x. Most expected numbers rest on the base fixture's linear
// acceleration curve and on the view's own move and turn speeds. Later tests add touch, border,
// level and portal entities to see what stops the hero or moves it elsewhere.
float YawOf(const engine::Quat& q) {
    const engine::Vec3 f = q * engine::Vec3(0, 0, 1);
    // x comes before z so that the angle is measured from +z towards +x, like the stick's angle;
    // the factor turns radians into degrees.
    return std::atan2(f.x, f.z) * 57.29578f;
}

TEST_F(HeroTest, SteeringTheStickWalksTheHerosObject) {
    Boot();
    const engine::Vec3 before = heroPosition();
    for (int i = 0; i < 60; ++i)
        Steer({0, 1}, 0);
    // A second at full deflection along +z at the view's top speed of 5.
    EXPECT_NEAR(heroPosition().z - before.z, 5.0f, 0.1f);
    EXPECT_NEAR(heroPosition().x, before.x, 1e-4f);
    EXPECT_FALSE(hero().isStopped());
}

TEST_F(HeroTest, HalfDeflectionGivesTheCurvesShareOfTheSpeed) {
    Boot();
    Steer({0, 0.5f}, 0);
    // Half deflection times the linear curve's 0.5 leaves a quarter of the top speed: 5 * 0.25 =
    // 1.25.
    EXPECT_NEAR(glm::length(hero().velocity().value), 1.25f, 1e-5f);
    // The ratio is that of the squared speeds, 0.25 * 0.25 = 0.0625, not the quarter itself.
    EXPECT_NEAR(hero().velocityRatio().value, 0.0625f, 1e-6f);
}

TEST_F(HeroTest, TheHeroTurnsByItsTurningSpeedAndWalksAlongItsFacingMeanwhile) {
    Boot();
    // 25 degrees an update, with the last step cut to 15 so that the hero does not turn past the
    // stick's 90.
    const float expected[] = {25, 50, 75, 90};
    for (float yaw : expected) {
        Steer({1, 0}, 90);
        EXPECT_NEAR(YawOf(hero().rotation().value), yaw, 0.01f);
    }
    // The velocity of the last update followed the facing reached before it.
    const engine::Vec3 v = hero().velocity().value;
    EXPECT_NEAR(std::atan2(v.x, v.z) * 57.29578f, 75.0f, 0.01f);
}

TEST_F(HeroTest, AHeldFacingStaysWhileTheHeroWalksAlongTheStick) {
    Boot();
    hero().isLockedRotation(true);
    Steer({1, 0}, 90);
    EXPECT_NEAR(YawOf(hero().rotation().value), 0.0f, 1e-4f);
    // With the facing held, the velocity follows the stick along +x at full speed, although the
    // hero still looks along +z.
    EXPECT_NEAR(hero().velocity().value.x, 5.0f, 1e-4f);
    EXPECT_NEAR(hero().velocity().value.z, 0.0f, 1e-4f);
}

TEST_F(HeroTest, NoWalkWhileDeadOrFlyingOrWithTheStickOffOrTheVillageShown) {
    Boot();
    for (const char* blocker : {"dead", "flying", "stickOff", "villageShown"}) {
        SCOPED_TRACE(blocker);
        const std::string b = blocker;
        // Each pass sets all the switches again, so the blocker of the pass before is lifted and
        // only the named one is on.
        hero().isAlive(b != "dead");
        stick.ReplaceJoystickActive(b != "stickOff");
        contexts.game.currentGameEntity().isGameStopped(b == "villageShown");
        // The entity exists in the other passes too, with its value false, so it is the value and
        // not its presence that blocks. It is destroyed at the end of the pass so that they do not
        // pile up.
        GameEntity elytra = contexts.game.CreateEntity();
        elytra.AddElytraActive(b == "flying");
        const engine::Vec3 before = heroPosition();
        Steer({0, 1}, 0);
        Steer({0, 1}, 0);
        EXPECT_EQ(heroPosition(), before);
        elytra.Destroy();
    }
}

TEST_F(HeroTest, LiftingTheFingerStopsTheHeroAndItRestsFromThen) {
    Boot();
    Steer({0, 1}, 0);
    EXPECT_EQ(hero().stop().time, 0.0f);
    InputEntity touch = contexts.input.CreateEntity();
    touch.AddTouchPhase(TouchPhase::Ended);
    Step();
    EXPECT_EQ(hero().velocity().value, engine::Vec3(0, 0, 0));
    EXPECT_EQ(hero().velocityRatio().value, 0.0f);
    // Taken after the frame that stopped the hero; the rest may be stamped about a frame away from
    // it, hence the tolerance of one and a half frames below.
    const float restingSince = static_cast<float>(clock.time());
    Step();
    EXPECT_TRUE(hero().isStopped());
    EXPECT_NEAR(hero().stop().time, restingSince, kFrame * 1.5f);
}

TEST_F(HeroTest, BeyondTheFrontBorderLineIsToldOnEveryNewVelocity) {
    FrontBorderAt(0);
    Boot();
    PlaceHero({0, 0, 1});
    // PlaceHero alone is not enough: the mark is worked out when the velocity changes, so a step
    // of the stick follows each placing.
    Steer({0, 1}, 0);
    EXPECT_TRUE(hero().isPlayerBeyondFrontBorderLine());
    // One frame of walking covers less than 0.1, so from -3 the hero is still short of the line at
    // 0.
    PlaceHero({0, 0, -3});
    Steer({0, 1}, 0);
    EXPECT_FALSE(hero().isPlayerBeyondFrontBorderLine());
}

TEST_F(HeroTest, ALevelLoadPutsTheHeroAtItsStartOrAtThePortalItLeftBy) {
    Boot();
    PlaceHero({5, 0, 5});
    GameEntity level = contexts.game.CreateEntity();
    level.isLevel(true);
    Step();
    EXPECT_EQ(heroPosition(), engine::Vec3(0, 0, -12));
    EXPECT_EQ(hero().velocity().value, engine::Vec3(0, 0, 0));

    engine::SceneObject& back = world.CreateObject("ReturnPoint");
    back.transform().SetPosition({3, 0, 8});
    GameEntity portal = contexts.game.CreateEntity();
    portal.AddLevelChangePortal(engine::Ref<engine::SceneTransform>(&back.transform()), LevelType::Bonus);
    hero().isReturningFromBonusLevel(true);
    // Lowered and raised again so that the next frame sees a newly loaded level.
    level.isLevel(false);
    level.isLevel(true);
    Step();
    EXPECT_EQ(heroPosition(), engine::Vec3(3, 0, 8));
    EXPECT_FALSE(hero().isReturningFromBonusLevel());

    // With no portal, or two, nothing says where to come back: the hero starts again at the start point.
    GameEntity second = contexts.game.CreateEntity();
    // Both portals name the same return point, and still two of them send the hero to the start.
    second.AddLevelChangePortal(engine::Ref<engine::SceneTransform>(&back.transform()), LevelType::Main);
    for (int portals : {2, 0}) {
        if (portals == 0) {
            portal.Destroy();
            second.Destroy();
        }
        // Moves the hero away from the start first, or the second pass would hold without any
        // reset. PlaceHero runs a frame of its own, so the returning mark is set only after it.
        PlaceHero({5, 0, 30});
        hero().isReturningFromBonusLevel(true);
        level.isLevel(false);
        level.isLevel(true);
        Step();
        EXPECT_EQ(heroPosition(), engine::Vec3(0, 0, -12)) << portals << " portals";
        // The mark is cleared even when no portal could be used, so it does not carry over to a
        // later level load.
        EXPECT_FALSE(hero().isReturningFromBonusLevel());
    }
}

}  // namespace
}  // namespace hero_test
