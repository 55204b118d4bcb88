// The game camera is reached through its view while the view lives, and not through it once it has gone, even
// while the camera itself stays.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/camera/game_camera_view.h"

namespace {

GameCameraView& MakeGameCamera(engine::World& world) {
    engine::SceneObject& rig = world.CreateObject("GameCamera");
    auto& view = rig.AddBehaviour<GameCameraView>();
    auto& camera = world.CreateObject("Camera", &rig.transform()).AddBehaviour<engine::Camera>();
    view._camera = engine::Ref<engine::Camera>(&camera);
    return view;
}

TEST(GameCameraView, TheCameraIsFoundWhileItsViewLivesAndNotAfter) {
    engine::World world;
    EXPECT_EQ(GameCameraView::Camera(world), nullptr);
    GameCameraView& first = MakeGameCamera(world);
    engine::Camera* firstCamera = first._camera.get();
    EXPECT_EQ(GameCameraView::Camera(world), firstCamera);

    world.Destroy(first);
    world.EndFrame();
    EXPECT_EQ(GameCameraView::Camera(world), nullptr) << "the camera is left, but no view leads to it";

    GameCameraView& second = MakeGameCamera(world);
    EXPECT_EQ(GameCameraView::Camera(world), second._camera.get());
}

}  // namespace
