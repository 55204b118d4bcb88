// The game scene's interface camera: the joystick keeps it for mapping a touch into its canvas, and the switch to
// the village turns it off with the game's camera and on again on the way back.
#include "core/app/app_run.h"
#include "core/common/ui_camera_view.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/levels/camera/game_camera_view.h"
#include "root/app_test_support.h"
#include "root/village_scene_hooks.h"

namespace {

TEST(InterfaceCamera, TheJoystickKeepsItAndTheVillageSwitchTurnsItOffAndOn) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("interface-camera"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int i = 0; i < 3; ++i)
        app->RunFrame();
    engine::World& world = app->runtime().world();
    engine::Camera* camera = UICameraView::Camera(world);
    ASSERT_NE(camera, nullptr) << "the game scene holds the interface camera";
    EXPECT_NE(camera, GameCameraView::Camera(world));
    GameEntity stick = FirstMember(app->contexts().game, GameMatcher::Joystick);
    ASSERT_FALSE(stick.null());
    EXPECT_EQ(stick.joystickCamera().value.get(), camera);

    VillageSceneHooks hooks = MakeVillageSceneHooks(world.service<AppRun>());
    hooks.setGameCamerasActive(false);
    EXPECT_FALSE(camera->object().activeInHierarchy());
    EXPECT_FALSE(GameCameraView::Camera(world)->object().activeInHierarchy());
    hooks.setGameCamerasActive(true);
    EXPECT_TRUE(camera->object().activeInHierarchy());
    app->RunFrame();
}

}  // namespace
