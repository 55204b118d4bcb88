// Touch phases on the touch-data entity and the swipe read from press and release.
#include <optional>

#include "core/common/core_test_support.h"
#include "core/input/touch_systems.h"

namespace core_test {
namespace {

// Checks how a finger's state turns into a touch phase, three positions and a swipe direction on
// the touch-data entity. TouchDetectSystems is the only system here and a Step runs one frame of
// it, so a press shows as Began only if a Step follows before the next finger action. The entity
// keeps what it last held: phase, positions and swipe outlive the touch that set them.
class TouchTest : public CoreTest {
protected:
    TouchDetectSystems systems{contexts.input, input};
    InputEntity touch() { return contexts.input.touchDataEntity(); }
    void Step() { Frame(systems); }
};

TEST_F(TouchTest, BeforeTheFirstTouchThereIsNoPhaseAndEveryPositionIsZero) {
    Step();
    ASSERT_TRUE(touch().alive());
    // The entity exists from the first frame, but the phase component comes only with a touch, so
    // hasTouchPhase has to be asked before the phase is read.
    EXPECT_FALSE(touch().hasTouchPhase());
    EXPECT_EQ(touch().touchDownPosition().value, engine::Vec2(0, 0));
    EXPECT_EQ(touch().touchMovePosition().value, engine::Vec2(0, 0));
    EXPECT_EQ(touch().touchUpPosition().value, engine::Vec2(0, 0));
}

TEST_F(TouchTest, OneTouchGoesDownIsHeldAndLifted) {
    finger.Press({10, 20});
    Step();
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Began);
    EXPECT_EQ(touch().touchDownPosition().value, engine::Vec2(10, 20));
    Step();  // resting: still "moved", at the same place
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Moved);
    EXPECT_EQ(touch().touchMovePosition().value, engine::Vec2(10, 20));
    finger.MoveTo({30, 40});
    Step();
    EXPECT_EQ(touch().touchMovePosition().value, engine::Vec2(30, 40));
    finger.Release();
    Step();
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Ended);
    EXPECT_EQ(touch().touchUpPosition().value, engine::Vec2(30, 40));
    Step();  // no touch: the last one's state stays
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Ended);
    finger.Press({1, 2});
    Step();
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Began);
    // A new press leaves the up position of the touch before, so it belongs to the present touch
    // only while the phase is Ended.
    EXPECT_EQ(touch().touchUpPosition().value, engine::Vec2(30, 40));
}

TEST_F(TouchTest, ACancelledTouchLeavesPhaseMovedUntilTheNextTouchBegins) {
    finger.Press({10, 20});
    Step();
    // A second frame brings the phase to Moved, the state the cancel then leaves as it is: no
    // Ended is reported.
    Step();
    finger.Cancel();
    Step();
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Moved);
    finger.Press({5, 5});
    Step();
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Began);
}

struct SwipeCase {
    const char* name;
    engine::Vec2 down, up;
    std::optional<SwipeDirection> expected;
};

class SwipeTest : public TouchTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, DirectionIsPressMinusRelease) {
    const SwipeCase& c = GetParam();
    finger.Press(c.down);
    Step();
    finger.MoveTo(c.up);
    Step();
    finger.Release();
    Step();
    ASSERT_EQ(touch().hasTouchSwipeDirection(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(touch().touchSwipeDirection().value, *c.expected);
    }
}

// The sign comes from press minus release: 900 - 700 is 200, so Up. One axis has to differ by more
// than 100: 100 gives nothing, 101 a swipe. The larger difference picks the axis, and at 200
// against 200 the horizontal one wins.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
                         ::testing::Values(SwipeCase{"downTheScreenIsUp", {500, 900}, {500, 700}, SwipeDirection::Up},
                                           SwipeCase{"upTheScreenIsDown", {500, 700}, {500, 900}, SwipeDirection::Down},
                                           SwipeCase{"leftIsRight", {300, 400}, {100, 400}, SwipeDirection::Right},
                                           SwipeCase{"rightIsLeft", {100, 400}, {300, 400}, SwipeDirection::Left},
                                           SwipeCase{"exactly100IsNoSwipe", {100, 400}, {200, 450}, std::nullopt},
                                           SwipeCase{"101IsASwipe", {100, 400}, {201, 450}, SwipeDirection::Left},
                                           SwipeCase{
                                               "equalAxesAreHorizontal", {100, 100}, {300, 300}, SwipeDirection::Left},
                                           SwipeCase{"tapIsNoSwipe", {100, 100}, {100, 100}, std::nullopt}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TouchTest, ATapKeepsTheEarlierSwipe) {
    finger.Press({500, 900});
    Step();
    finger.MoveTo({500, 600});
    // Move and release fall into one frame, and the swipe still counts the move: 900 - 600 is 300,
    // so Up.
    finger.Release();
    Step();
    Step();
    ASSERT_EQ(touch().touchSwipeDirection().value, SwipeDirection::Up);
    finger.Press({10, 10});
    Step();
    finger.Release();
    Step();
    EXPECT_EQ(touch().touchSwipeDirection().value, SwipeDirection::Up);
}

}  // namespace
}  // namespace core_test
