// The game camera is reached through its view while the view lives, and not at all once its object has gone.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/camera/game_camera_view.h"

namespace {

engine::Camera& MakeGameCamera(engine::World& world) {
    engine::SceneObject& rig = world.CreateObject("GameCamera");
    auto& view = rig.AddBehaviour<GameCameraView>();
    auto& camera = world.CreateObject("Camera", &rig.transform()).AddBehaviour<engine::Camera>();
    view._camera = engine::Ref<engine::Camera>(&camera);
    return camera;
}

TEST(GameCameraView, TheCameraIsFoundWhileItsViewLivesAndNotAfter) {
    engine::World world;
    EXPECT_EQ(GameCameraView::Camera(world), nullptr);
    engine::Camera& first = MakeGameCamera(world);
    EXPECT_EQ(GameCameraView::Camera(world), &first);

    engine::SceneObject& rig = *first.object().parentObject();
    world.Destroy(rig);
    world.EndFrame();
    EXPECT_EQ(GameCameraView::Camera(world), nullptr);

    engine::Camera& second = MakeGameCamera(world);
    EXPECT_EQ(GameCameraView::Camera(world), &second);
}

}  // namespace
