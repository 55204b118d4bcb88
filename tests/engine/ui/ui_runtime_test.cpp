// The interface inside a whole run: a tap on a world canvas goes through the camera's ray to its button, and the
// presenter draws screen and world canvases over the world.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/platform/simulated_input.h"
#include "engine/render/image.h"
#include "engine/render/render_test_support.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

using namespace engine;

// The test runs each frame by hand. Taps are fed through the simulated input and counted by the
// button's handler, and the same world is then captured as a picture, so input and drawing are
// checked against one projected point.
TEST(UiRuntime, WorldCanvasButtonsAnswerTapsAndEveryCanvasIsDrawn) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("ui-runtime"));
    ASSERT_TRUE(created);
    Runtime& runtime = *created;
    World& world = runtime.world();

    SceneObject& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddBehaviour<Camera>();
    cameraObject.transform().SetPosition({0, 2, -6});
    cameraObject.transform().LookAt({0, 2, 0});

    auto sprites = UiSpriteSet::Generate();
    // A sign in the world, 2 m by 1 m, facing the camera, with a red button on its right half.
    SceneObject& sign = world.CreateObject("Sign");
    sign.AddBehaviour<Canvas>().mode = Canvas::Mode::World;
    sign.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
    sign.transform().SetPosition({0, 2, 0});
    // At this scale one canvas unit is a centimetre, so 200 x 100 units become the 2 m by 1 m
    // sign.
    sign.transform().SetLocalScale(Vec3(0.01f));
    SceneObject& button = world.CreateObject("Button", &sign.transform());
    auto& rect = button.AddBehaviour<UiRect>();
    // The anchors span the right half of the sign and the zero size delta adds nothing to it, so
    // the button covers world x from 0 to 1.
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = button.AddBehaviour<UiImage>();
    image.sprite = &sprites->Get("button");
    image.type = UiImage::Type::Sliced;
    image.color = {0.95f, 0.3f, 0.3f, 1};
    // Both taps share this counter, so a click from each half would show as 2 and a missed button
    // as 0.
    int clicks = 0;
    button.AddBehaviour<UiButton>().onClick.push_back([&clicks] { ++clicks; });
    // And a green bar across the top of the screen.
    SceneObject& hud = world.CreateObject("Hud");
    hud.AddBehaviour<Canvas>();
    hud.AddBehaviour<UiRect>();
    SceneObject& bar = world.CreateObject("Bar", &hud.transform());
    auto& barRect = bar.AddBehaviour<UiRect>();
    // Both anchors sit on the top edge and the pivot is the bar's own top, so its 120 units of
    // height hang down into the screen.
    barRect.SetAnchorMin({0, 1});
    barRect.SetAnchorMax({1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, 120});
    bar.AddBehaviour<UiImage>().color = {0.2f, 0.8f, 0.3f, 1};

    runtime.RunFrame();
    // World x 0.5 is the middle of the button, and x -0.5 is the same distance out on the half
    // without one.
    Vec2 onButton = Vec2(camera.WorldToScreenPoint({0.5f, 2, 0}));
    Vec2 offButton = Vec2(camera.WorldToScreenPoint({-0.5f, 2, 0}));
    for (Vec2 at : {onButton, offButton}) {
        // Press and release each get a frame of their own, so the runtime sees the pointer down
        // before it sees it up.
        runtime.simulatedInput()->Press(at);
        runtime.RunFrame();
        runtime.simulatedInput()->Release();
        runtime.RunFrame();
    }
    EXPECT_EQ(clicks, 1) << "the tap on the sign's right half clicks, the one on its left half does not";

    Presenter presenter(runtime, true);
    render::UiPass& pass = presenter.interfacePass();
    render::Image picture = presenter.Capture(runtime.screenSize(), 0);
    render::SavePng(picture, render::testing::BuildFolder() / "ui" / "runtime_world_canvas.png");
    Color top = picture.At(270, 20);
    EXPECT_GT(top.g, 0.6f) << "the screen bar is drawn";
    // Screen y counts up from the bottom and picture rows count down from the top, hence the flip.
    // The picture is captured at the screen's size, so the tapped point needs no scaling.
    Color sign2 = picture.At(static_cast<int>(onButton.x), picture.height - 1 - static_cast<int>(onButton.y));
    EXPECT_GT(sign2.r, sign2.g + 0.3f) << "the world button is drawn where the camera sees it";
    EXPECT_EQ(pass.drawCalls(), 2) << "one for the world canvas, one for the screen";
}
