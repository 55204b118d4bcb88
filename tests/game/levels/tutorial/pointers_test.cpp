// The tutorial's pointers: one target at a time, ground arrows that turn towards it from the hero's feet and hide
// near it, and the vertical pointer that shows exactly while a target exists.
#include "game/levels/tutorial/arrow_pointer_views.h"
#include "tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Tests the booted tutorial list together with real arrow views in a scene. A view is linked to an
// entity by the first frame after it is created; from then on the hero's place, the target mark
// and the started flag decide where it stands and whether its object is active. The vertical
// pointer is linked by hand instead and follows its enabled flag through a listener.
class PointersTest : public TutorialTest {
protected:
    PointersTest() { Boot(); }

    // Distance is a squared length, so the 25 used by the tests means five units. The offset lifts
    // the arrow a little off the ground.
    ArrowPointerView& GroundArrow(ArrowType type, float distance) {
        engine::SceneObject& object = world.CreateObject("arrow");
        auto& view = object.AddBehaviour<ArrowPointerView>();
        view.ArrowType = type;
        view.Distance = distance;
        view.Offset = {0, 0.1f, 0};
        return view;
    }
    GameEntity Hero(engine::Vec3 at) {
        GameEntity hero = Placed("hero", at);
        hero.isPlayer(true);
        return hero;
    }
};

TEST_F(PointersTest, ANewTargetTakesTheMarkFromTheOldOne) {
    GameEntity first = Placed("first");
    GameEntity second = Placed("second");
    // The marks are set in separate frames, so it is clear which of the two is the newer.
    first.isTargetPoint(true);
    Frame();
    second.isTargetPoint(true);
    Frame();
    EXPECT_FALSE(first.isTargetPoint());
    EXPECT_TRUE(second.isTargetPoint());
}

TEST_F(PointersTest, GroundArrowsStandAtTheHerosFeetFacingTheTargetAndHideNearIt) {
    ArrowPointerView& horizontal = GroundArrow(ArrowType::TutorialHorizontal, 25);
    ArrowPointerView& vertical = GroundArrow(ArrowType::TutorialVertical, 25);
    ArrowPointerView& base = GroundArrow(ArrowType::Base, 25);
    GameEntity hero = Hero({1, 0, 1});
    // Links the views; later frames can move only arrows that have an entity.
    Frame();
    ASSERT_TRUE(horizontal.linked());
    ASSERT_TRUE(vertical.linked());
    ASSERT_TRUE(base.linked());

    // Before the level starts the arrows keep their place.
    GameEntity target = Placed("target", {1, 0, 11});
    target.isTargetPoint(true);
    Frame();
    // The object was created at the origin and nothing has moved it, though hero and target both
    // exist.
    EXPECT_EQ(horizontal.transform().position(), engine::Vec3(0.0f));

    current.isGameStarted(true);
    Frame();
    // The hero's place (1, 0, 1) plus the offset of 0.1 in height.
    EXPECT_EQ(horizontal.transform().position(), engine::Vec3(1, 0.1f, 1));
    EXPECT_TRUE(horizontal.object().activeSelf());
    EXPECT_EQ(base.transform().position(), engine::Vec3(0.0f)) << "an arrow of the base's kind is left to the base";
    // Hero and target share x 1 and differ only in z, 1 against 11, so the heading is the z axis
    // itself.
    const engine::Vec3 facing = horizontal.transform().rotation() * engine::Vec3(0, 0, 1);
    EXPECT_NEAR(facing.z, 1.0f, 1e-4f);

    // Within five units (the distance is compared squared) the arrows hide.
    hero.transform().value->SetPosition({1, 0, 7});
    Frame();
    EXPECT_FALSE(horizontal.object().activeSelf());
    EXPECT_FALSE(vertical.object().activeSelf());

    // With no target the horizontal arrow hides; the other kind points at the origin.
    target.isTargetPoint(false);
    // Ten units from the origin, so the nearness rule does not hide the vertical arrow, and the
    // way to the origin runs along negative x.
    hero.transform().value->SetPosition({10, 0, 0});
    Frame();
    EXPECT_FALSE(horizontal.object().activeSelf());
    EXPECT_TRUE(vertical.object().activeSelf());
    const engine::Vec3 toOrigin = vertical.transform().rotation() * engine::Vec3(0, 0, 1);
    EXPECT_NEAR(toOrigin.x, -1.0f, 1e-4f);
}

TEST_F(PointersTest, NoGroundArrowIsMadeOnceTheTutorialHasEnded) {
    // Must be set before the frame that would link the arrow.
    profile.ReplaceTutorialEnded(true);
    ArrowPointerView& arrow = GroundArrow(ArrowType::TutorialHorizontal, 25);
    Hero({0, 0, 0});
    Frame();
    EXPECT_FALSE(arrow.linked());
}

TEST_F(PointersTest, TheVerticalPointerShowsExactlyWhileATargetExists) {
    engine::SceneObject& object = world.CreateObject("pointer");
    auto& view = object.AddBehaviour<VerticalPointerView>();
    GameEntity pointer = contexts.game.CreateEntity();
    // Ties view and entity together by hand, before the flag and the listener that work on them.
    view.Init(pointer);
    pointer.isVerticalPointer(true);
    pointer.AddArrowPointerEnabled(false);
    // Through this listener a change of the enabled flag reaches the view, which switches its
    // object on and off.
    pointer.AddArrowPointerEnabledListener(view);
    GameEntity target = Placed("target", {0, 0, 4});
    target.isTargetPoint(true);
    Frame();
    Frame();
    EXPECT_TRUE(pointer.arrowPointerEnabled().value);
    EXPECT_TRUE(object.activeSelf());
    // The pointer takes the target's own place, while a ground arrow stays with the hero.
    EXPECT_EQ(pointer.position().value, engine::Vec3(0, 0, 4));
    target.isTargetPoint(false);
    Frame();
    EXPECT_FALSE(pointer.arrowPointerEnabled().value);
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
}  // namespace tutorial_test
