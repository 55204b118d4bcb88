// The time stoppers: game time stands still while any stopper exists, and a Ui stopper change hands the joystick
// back only when none is left.
#include "core/common/core_test_support.h"
#include "core/common/time_stopper_systems.h"
#include "core/common/ui_camera_view.h"
#include "engine/camera/camera.h"

namespace core_test {
namespace {

// Drives the two stopper systems, one for each context, through whole frames and watches the
// clock's scale and the joystick's switch. A test sets or clears the stopper flag on window (Ui)
// or village (Game), calls Step, then reads the outcome. The joystick starts switched on, so a
// false from active() comes from a system.
class TimeStopperTest : public CoreTest {
protected:
    TimeStopperTest() {
        systems.Add<GameTimeStopperProcessingSystem>(contexts.game, contexts.ui, clock);
        systems.Add<UiTimeStopperProcessingSystem>(contexts.ui, contexts.game, clock);
        joystick.isJoystick(true);
        joystick.AddJoystickActive(true);
    }
    void Step() { Frame(systems); }
    bool active() const { return joystick.joystickActive().value; }

    engine::ecs::Systems systems;
    // The entities come from the base fixture's contexts, which are complete before these members
    // are initialised.
    GameEntity joystick = contexts.game.CreateEntity();
    UiEntity window = contexts.ui.CreateEntity();
    GameEntity village = contexts.game.CreateEntity();
};

TEST_F(TimeStopperTest, AUiStopperStopsTimeAndTakesTheJoystickUntilItGoes) {
    window.isTimeStopper(true);
    Step();
    EXPECT_EQ(clock.timeScale(), 0.0f);
    EXPECT_FALSE(active());
    // Read after the first stopped frame: the clock advances before the systems run, so that frame
    // still moved time at the old scale. The next Step is the first that must add nothing.
    const double frozen = clock.time();
    Step();
    EXPECT_EQ(clock.time(), frozen);
    window.isTimeStopper(false);
    Step();
    EXPECT_EQ(clock.timeScale(), 1.0f);
    EXPECT_TRUE(active());
}

TEST_F(TimeStopperTest, StoppersOfBothContextsAddUpAndOnlyUiChangesTouchTheJoystick) {
    window.isTimeStopper(true);
    village.isTimeStopper(true);
    Step();
    window.isTimeStopper(false);
    Step();
    // The village's stopper still counts, so the Ui change neither restarts time nor gives the
    // joystick back.
    EXPECT_EQ(clock.timeScale(), 0.0f);
    EXPECT_FALSE(active());
    village.isTimeStopper(false);
    Step();
    EXPECT_EQ(clock.timeScale(), 1.0f);
    EXPECT_FALSE(active());  // a Game stopper's removal leaves the joystick as it was
}

TEST_F(TimeStopperTest, AStopperAddedAndRemovedBeforeThePassStillRecomputes) {
    clock.SetTimeScale(0.0f);  // as a stale value: the pass must put it right
    window.isTimeStopper(true);
    // The flag is gone again before the pass, so the system has to react to the change itself and
    // then count no stoppers.
    window.isTimeStopper(false);
    Step();
    EXPECT_EQ(clock.timeScale(), 1.0f);
}

TEST_F(TimeStopperTest, DestroyingAStopperEntityCountsAsRemovingIt) {
    window.isTimeStopper(true);
    Step();
    // The entity no longer exists when the pass runs, yet its lost flag must still restart time
    // and release the joystick.
    window.Destroy();
    Step();
    EXPECT_EQ(clock.timeScale(), 1.0f);
    EXPECT_TRUE(active());
}

TEST_F(TimeStopperTest, AJoystickThatWasNeverSwitchedGetsNoSwitch) {
    GameEntity fresh = contexts.game.CreateEntity();
    fresh.isJoystick(true);
    window.isTimeStopper(true);
    Step();
    // A system changes an existing JoystickActive but does not add one; time stops all the same.
    EXPECT_FALSE(fresh.hasJoystickActive());
    EXPECT_EQ(clock.timeScale(), 0.0f);
}

TEST_F(TimeStopperTest, TheArmourysWorkSpeedIsNotTheTimeScale) {
    village.AddTimeScale(0.5f);
    Step();
    EXPECT_EQ(clock.timeScale(), 1.0f);
}

TEST_F(TimeStopperTest, TheInterfaceCameraIsPublishedWhenItsViewWakes) {
    EXPECT_EQ(UICameraView::Camera(world), nullptr);
    engine::SceneObject& object = world.CreateObject("UICamera");
    // Switched off before the view is added, so the view can't wake until _camera has been set.
    object.SetActive(false);
    auto& camera = object.AddBehaviour<engine::Camera>();
    object.AddBehaviour<UICameraView>()._camera = &camera;
    EXPECT_EQ(UICameraView::Camera(world), nullptr);
    object.SetActive(true);
    EXPECT_EQ(UICameraView::Camera(world), &camera);
}

}  // namespace
}  // namespace core_test
