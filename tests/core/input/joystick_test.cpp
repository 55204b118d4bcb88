// The virtual joystick: placing, input, axes, direction and angle, visibility while held and its switches.
#include <cmath>

#include "core/common/core_test_support.h"
#include "core/input/input_group_systems.h"
#include "core/input/joystick.h"
#include "core/input/joystick_systems.h"
#include "core/input/joystick_tools.h"
#include "core/input/touch_systems.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"

namespace core_test {
namespace {

// Tests the virtual joystick from its arithmetic up to whole frames. The first tests call
// JoystickTools directly with numbers; the rest build a stick of UI objects, start the input
// systems over it and drive a simulated finger. Touches pass through TouchDetectSystems into
// JoystickSystems, and the results are read on the joystick's entity and on the UI rectangles. The
// order matters: options on the view are set first, Boot makes the entity, StartPlay opens the
// stick to touches, and a finger change needs a frame before it is seen.
struct SnapCase {
    const char* name;
    float value;
    engine::Vec2 input;
    AxisOptions options, snapAxis;
    float expected;
};

class SnapFloatTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapFloatTest, SnapsToTheStickDirection) {
    const SnapCase& c = GetParam();
    EXPECT_EQ(JoystickTools::SnapFloat(c.value, c.input, c.options, c.snapAxis), c.expected);
}

// Sine and cosine of 30 degrees: a unit vector leaning 30 degrees right of straight up, far enough
// from either axis that both parts snap to 1.
const engine::Vec2 k30FromUp{0.5f, 0.8660254f};

// With both axes in use the angle from straight up decides: {0.1, 1} lies about 6 degrees off it
// and loses its horizontal part, while {1, -0.1} lies about 6 degrees below sideways and loses its
// vertical part. With snapAxis Both the value comes back unsnapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapFloatTest,
    ::testing::Values(
        // One axis in use: the sign is kept, so the hero walks with the stick.
        SnapCase{"oneAxisRight", 0.3f, {0.3f, 0}, AxisOptions::Horizontal, AxisOptions::Horizontal, 1.0f},
        SnapCase{"oneAxisLeft", -0.3f, {-0.3f, 0}, AxisOptions::Horizontal, AxisOptions::Horizontal, -1.0f},
        SnapCase{"oneAxisDown", -0.2f, {0, -0.2f}, AxisOptions::Vertical, AxisOptions::Vertical, -1.0f},
        SnapCase{"zeroStaysZero", 0.0f, {0, 1}, AxisOptions::Both, AxisOptions::Horizontal, 0.0f},
        SnapCase{"30FromUpHorizontal", k30FromUp.x, k30FromUp, AxisOptions::Both, AxisOptions::Horizontal, 1.0f},
        SnapCase{"30FromUpVertical", k30FromUp.y, k30FromUp, AxisOptions::Both, AxisOptions::Vertical, 1.0f},
        SnapCase{"nearlyUpHasNoHorizontal", 0.1f, {0.1f, 1}, AxisOptions::Both, AxisOptions::Horizontal, 0.0f},
        SnapCase{"sidewaysHasNoVertical", -0.1f, {1, -0.1f}, AxisOptions::Both, AxisOptions::Vertical, 0.0f},
        SnapCase{"snapAxisBothKeepsTheValue", 0.4f, {0.4f, 0.4f}, AxisOptions::Both, AxisOptions::Both, 0.4f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(JoystickToolsTest, DeadZoneAndUnitLengthBounds) {
    // HandleInput is given the length and the unit vector besides the input, and rewrites the
    // input in place. Length 0.5 with dead zone 0.5 gives zero, so the dead zone includes its own
    // edge.
    engine::Vec2 in{0.3f, 0.4f};
    JoystickTools::HandleInput(0.5f, {0.6f, 0.8f}, 0.5f, in);  // exactly the dead zone
    EXPECT_EQ(in, engine::Vec2(0, 0));
    in = {0.6f, 0.8f};
    JoystickTools::HandleInput(1.0f, {0.6f, 0.8f}, 0.0f, in);  // exactly 1
    EXPECT_EQ(in, engine::Vec2(0.6f, 0.8f));
    in = {1.2f, 1.6f};
    JoystickTools::HandleInput(2.0f, {0.6f, 0.8f}, 0.0f, in);
    EXPECT_EQ(in, engine::Vec2(0.6f, 0.8f));
}

class JoystickTest : public CoreTest {
protected:
    JoystickTest() {
        engine::Canvas& canvas = MakeCanvas();
        engine::SceneObject& holder = world.CreateObject("Joystick", &canvas.transform());
        holder.AddBehaviour<engine::UiRect>().Stretch();
        engine::SceneObject& back = world.CreateObject("Background", &holder.transform());
        auto& backRect = back.AddBehaviour<engine::UiRect>();
        // Half of 200 is the radius of 100 pixels that the finger distances in the tests are
        // measured in.
        backRect.SetSizeDelta({200, 200});
        engine::SceneObject& knob = world.CreateObject("Handle", &back.transform());
        auto& knobRect = knob.AddBehaviour<engine::UiRect>();
        knobRect.SetSizeDelta({80, 80});
        view = &holder.AddBehaviour<Joystick>();
        view->background = &backRect;
        view->handle = &knobRect;
        auto& ring = back.AddBehaviour<engine::UiImage>();
        ring.color = {1, 1, 1, 0.5f};
        view->ImageBackGround = &ring;
        view->ImageHandle = &knob.AddBehaviour<engine::UiImage>();
        view->offsetAngle = 15.0f;
    }

    void Boot() {
        // Touch detection is added before the joystick, so the joystick works on the phase and
        // positions of the same frame.
        systems.Add<TouchDetectSystems>(contexts.input, input);
        systems.Add<JoystickSystems>(contexts, world);
        systems.Initialize();
        Step();
    }
    void Step() { Frame(systems); }
    void StartPlay() {
        contexts.state.CreateEntity().transitionGame(true);
        Step();
    }
    GameEntity stick() { return view->gameEntity(); }
    engine::UiRect& background() { return *view->background; }

    // Down 100 pixels right of the screen's centre, so the background's centre is at (640, 960).
    void PressAndHoldAt(engine::Vec2 held) {
        finger.Press({640, 960});
        // The press gets a frame of its own: the background is placed where the finger went down,
        // and the next frame brings the distance from there.
        Step();
        finger.MoveTo(held);
        Step();
    }

    Joystick* view = nullptr;
    engine::ecs::Systems systems;
};

TEST_F(JoystickTest, AFingerOneAndAHalfRadiiRightGivesFullRightInput) {
    Boot();
    StartPlay();
    // 150 pixels right is 1.5 radii; the input is capped at length 1, so the handle stops 100
    // pixels from the background's centre.
    PressAndHoldAt({790, 960});
    EXPECT_EQ(background().anchoredPosition(), engine::Vec2(100, 0));
    EXPECT_EQ(stick().joystickInput().value, engine::Vec2(1, 0));
    EXPECT_EQ(view->handle->anchoredPosition(), engine::Vec2(100, 0));
    EXPECT_EQ(stick().joystickDirection().value, engine::Vec2(1, 0));
    // The angle is counted from straight up and grows to the right: right is 90, left is -90, up
    // is 0, and the view's offset comes on top.
    EXPECT_FLOAT_EQ(stick().joystickDirectionAngle().value, 90.0f + 15.0f);
    EXPECT_TRUE(stick().joystickActive().value);
}

TEST_F(JoystickTest, TheStickIsVisibleWhileHeldAndHiddenWhenLifted) {
    Boot();
    StartPlay();
    // The view's own two images are off once play has started; Ring and Knob are what is shown
    // while the stick is held.
    EXPECT_FALSE(view->ImageBackGround->enabled());
    EXPECT_FALSE(view->ImageHandle->enabled());
    PressAndHoldAt({700, 1000});
    ASSERT_NE(view->Ring(), nullptr);
    ASSERT_NE(view->Knob(), nullptr);
    EXPECT_TRUE(view->Ring()->isActiveAndEnabled());
    EXPECT_TRUE(view->Knob()->isActiveAndEnabled());
    EXPECT_FALSE(view->Ring()->raycastTarget);
    EXPECT_NE(dynamic_cast<engine::UiImage*>(view->Ring()), nullptr);
    EXPECT_EQ(view->Ring()->color, view->ImageBackGround->color);
    finger.Release();
    Step();
    EXPECT_FALSE(view->Ring()->isActiveAndEnabled());
    EXPECT_FALSE(view->Knob()->isActiveAndEnabled());
    EXPECT_EQ(stick().joystickDirection().value, engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(stick().joystickDirectionAngle().value, 15.0f);
}

TEST_F(JoystickTest, BeforePlayStartsTouchesAreIgnoredButAReleaseStillHides) {
    Boot();
    EXPECT_FALSE(stick().hasJoystickActive());
    // One and one, not zero, is what the handle position holds until something resets it. The
    // release further down does so, which is how the test sees that a release is handled before
    // play.
    EXPECT_EQ(stick().joystickHandleAnchoredPosition().value, engine::Vec2(1, 1));
    EXPECT_FALSE(background().object().activeSelf());
    PressAndHoldAt({790, 960});
    EXPECT_FALSE(background().object().activeSelf());
    EXPECT_EQ(stick().joystickInput().value, engine::Vec2(0, 0));
    finger.Release();
    Step();
    EXPECT_EQ(stick().joystickHandleAnchoredPosition().value, engine::Vec2(0, 0));
}

TEST_F(JoystickTest, ADynamicBackgroundFollowsTheFingerBeyondTheThreshold) {
    view->isDynamic = true;
    Boot();
    StartPlay();
    EXPECT_TRUE(stick().isJoystickDynamicType());
    PressAndHoldAt({790, 960});
    // The centre starts at 100 and the finger ends 150 pixels further right; the 50 pixels beyond
    // the radius are added to the background, giving 150, while the input stays capped at 1.
    EXPECT_EQ(background().anchoredPosition(), engine::Vec2(150, 0));
    EXPECT_EQ(stick().joystickInput().value, engine::Vec2(1, 0));
}

TEST_F(JoystickTest, AFloatingBackgroundStaysWhereTheFingerWentDown) {
    Boot();
    StartPlay();
    EXPECT_TRUE(stick().isJoystickFloatingType());
    PressAndHoldAt({790, 960});
    finger.MoveTo({900, 960});
    Step();
    EXPECT_EQ(background().anchoredPosition(), engine::Vec2(100, 0));
}

TEST_F(JoystickTest, AHorizontalStickIgnoresVerticalTravel) {
    view->axisOptions = AxisOptions::Horizontal;
    Boot();
    StartPlay();
    PressAndHoldAt({640, 1060});
    EXPECT_EQ(stick().joystickInput().value, engine::Vec2(0, 0));
}

TEST_F(JoystickTest, SnappedAxesPointTheWayTheStickIsPushed) {
    view->axisOptions = AxisOptions::Horizontal;
    view->snapX = true;
    Boot();
    StartPlay();
    PressAndHoldAt({690, 960});  // half a radius right
    EXPECT_EQ(stick().joystickDirection().value, engine::Vec2(1, 0));
    // Half a radius left is -0.5, and snapping keeps the sign while raising the size to 1.
    finger.MoveTo({590, 960});
    Step();
    EXPECT_EQ(stick().joystickDirection().value, engine::Vec2(-1, 0));
    EXPECT_FLOAT_EQ(stick().joystickDirectionAngle().value, -90.0f + 15.0f);
}

TEST_F(JoystickTest, VendorPanelsAndTheBannerSwitchTheStick) {
    Boot();
    StartPlay();
    UiEntity panel = contexts.ui.CreateEntity();
    panel.AddVendorUIActivity(true);
    Step();
    EXPECT_FALSE(stick().joystickActive().value);
    panel.ReplaceVendorUIActivity(false);
    Step();
    EXPECT_TRUE(stick().joystickActive().value);
    contexts.game.CreateEntity().eventKillAllEnemiesTweenStart(true);
    Step();
    EXPECT_FALSE(stick().joystickActive().value);
    contexts.game.CreateEntity().eventKillAllEnemiesTweenEnd(true);
    Step();
    EXPECT_TRUE(stick().joystickActive().value);
}

TEST_F(JoystickTest, WithoutAViewThereIsNoJoystickEntity) {
    // Destroyed before Boot, so the systems find no view to make an entity from; stick() can't be
    // used here, since it goes through view.
    world.Destroy(view->object());
    world.EndFrame();
    Boot();
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::Joystick), 0);
}

class InputGroupTest : public JoystickTest {};

// The whole input list: a touch of this frame reaches the joystick's direction in the same frame.
TEST_F(InputGroupTest, ATouchReachesTheDirectionInTheFrameItIsRead) {
    systems.Add<InputGroupSystems>(contexts, world);
    systems.Initialize();
    Step();
    StartPlay();
    finger.Press({640, 960});
    Step();
    finger.MoveTo({640, 1110});
    // Execute without Finish, so the direction is read inside the frame that saw the move; 150
    // pixels up gives {0, 1}, angle 0 plus 15.
    Execute(systems);
    EXPECT_EQ(stick().joystickDirection().value, engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(stick().joystickDirectionAngle().value, 15.0f);
    Finish(systems);
}

}  // namespace
}  // namespace core_test
