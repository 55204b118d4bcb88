// The village camera: a drag moves the offset inside the unit square after the first frames, and an offset left
// near an edge drifts back.
#include "engine/camera/virtual_camera.h"
#include "engine/ecs/members.h"
#include "meta/scene/camera/meta_camera_systems.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Runs the village's real rules frame by frame while a scripted finger presses, drags and lets go,
// then reads the camera offset from the meta context. The offset and the drag delta sit on the
// same entity, so a test can see both where the camera is and whether a drag still holds it. The
// last test calls the drift formula directly, without a scene.
class Camera : public VillageTest {
protected:
    // The ground entity, with its bounds and transform, must exist before the base Boot runs the
    // village rules.
    void Boot() {
        MetaEntity ground = contexts.meta.CreateEntity();
        ground.isMetaLevel(true);
        ground.AddBounds(engine::Bounds{engine::Vec3{0}, engine::Vec3{20, 1, 20}});
        ground.AddTransform(engine::Ref<engine::SceneTransform>(&world.CreateObject("Ground").transform()));
        VillageTest::Boot();
    }
    MetaEntity Input() {
        const auto inputs = Members(contexts.meta, MetaMatcher::MetaCameraOffset);
        return inputs.at(0);
    }
    engine::Vec2 Offset() { return Input().metaCameraOffset().Value; }
};

TEST_F(Camera, TheFirstMovesOfATouchAreATapAndADragStopsAtTheEdge) {
    Boot();
    Frame();
    EXPECT_EQ(Offset(), config.DefaultCameraOffset);
    finger.Press({500, 500});
    Frame();
    for (int i = 0; i < 3; ++i) {
        finger.MoveTo({500, 500 + 10.0f * (i + 1)});
        Frame();
    }
    EXPECT_EQ(Offset(), config.DefaultCameraOffset) << "three moves are not yet a drag";
    for (int i = 0; i < 40; ++i) {
        // The finger ends 8000 units past its earlier place, far more than the offset can take, so
        // y has to stop at exactly 1.
        finger.MoveTo({500, 540 + 200.0f * (i + 1)});
        Frame();
    }
    EXPECT_FLOAT_EQ(Offset().y, 1.0f);
    finger.Release();
    Frame();
    EXPECT_FALSE(Input().hasDragDelta());
    Frame();
    EXPECT_LT(Offset().y, 1.0f) << "released at the edge it drifts back";
}

TEST_F(Camera, TheDefaultOffsetStaysStillAndAnOpenWindowHoldsTheCamera) {
    Boot();
    Frame();
    // No finger is used here to end a drag, so the delta is taken off by hand before the idle
    // frames.
    Input().RemoveDragDelta();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Offset(), config.DefaultCameraOffset);
    contexts.meta.CreateEntity().isInputBlocker(true);
    finger.Press({500, 500});
    Frame();
    for (int i = 0; i < 10; ++i) {
        finger.MoveTo({500, 500 + 100.0f * (i + 1)});
        Frame();
    }
    EXPECT_EQ(Offset(), config.DefaultCameraOffset);
}

TEST(CameraReturn, IsFastestAtTheEdgeAndNoneBeyondTheThreshold) {
    const float dt = 0.1f;
    // At an edge the step is the full speed times the time, 5 * 0.1 = 0.5, and its sign points
    // back inside.
    EXPECT_FLOAT_EQ(meta_camera::ReturnStep(0.15f, 0.0f, 5, dt), 0.5f);
    EXPECT_FLOAT_EQ(meta_camera::ReturnStep(0.15f, 1.0f, 5, dt), -0.5f);
    EXPECT_GT(meta_camera::ReturnStep(0.15f, 0.05f, 5, dt), 0.0f);
    EXPECT_LT(meta_camera::ReturnStep(0.15f, 0.05f, 5, dt), 0.5f);
    EXPECT_EQ(meta_camera::ReturnStep(0.15f, 0.15f, 5, dt), 0.0f);
    // 0.5 lies 0.5 from either edge, beyond the threshold of 0.45, so nothing moves.
    EXPECT_EQ(meta_camera::ReturnStep(0.45f, 0.5f, 5, dt), 0.0f);
}

}  // namespace
}  // namespace village_test
