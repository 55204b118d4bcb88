/*
 * Builds one scene from every part of the engine, runs it for twenty frames, captures it as a
 * picture and then taps its button. The picture is saved for viewing and sampled at two points, so
 * the checks depend on the camera and the layout numbers set earlier. Layout is in canvas units,
 * 1080 across a picture 540 pixels wide, so a unit is half a pixel. Picture rows are counted from
 * the top, while layout and taps are measured from the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/platform/simulated_input.h"
#include "engine/render/block_terrain_view.h"
#include "engine/render/box_model.h"
#include "engine/render/image.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"

using namespace engine;

namespace {

// A grass island on a stone base with a sandy rim, in cubes of 2 with the walkable top at y = 0.
render::BlockGrid Island() {
    // The two lower layers are filled and the third stays empty, so the top lies at -4 + 2 * 2 =
    // 0, where the figures stand.
    render::BlockGrid grid(16, 3, 22, {-16, -4, -14}, 2.0f);
    for (int z = 0; z < 22; ++z)
        for (int x = 0; x < 16; ++x) {
            // Distance from the middle of the grid, scaled so that 1 lies on an ellipse 7 cells by
            // 10. The middle of 16 cells is 7.5 and of 22 is 10.5.
            float dx = (x - 7.5f) / 7.0f, dz = (z - 10.5f) / 10.0f;
            float d = std::sqrt(dx * dx + dz * dz);
            // Leaves the outermost cells empty on all four sides: at x = 0 the distance is already
            // 7.5 / 7 = 1.07.
            if (d > 1.05f)
                continue;
            grid.Set(x, 0, z, 2);
            // In the row z = 10, x = 1 is at 0.93 and becomes sand, while x = 2 is at 0.79 and
            // stays grass.
            grid.Set(x, 1, z, d > 0.85f ? 3 : 1);
        }
    return grid;
}

std::vector<render::BlockStyle> Styles() {
    // The order must match the block numbers Island() sets: 1 grass, 2 stone, 3 sand.
    return {{{0.44f, 0.76f, 0.31f, 1}, {0.62f, 0.44f, 0.28f, 1}, {0.5f, 0.36f, 0.24f, 1}, 2, 0.07f, 0.07f},
            {{0.62f, 0.64f, 0.66f, 1}, {0.56f, 0.57f, 0.60f, 1}, {0.5f, 0.5f, 0.52f, 1}, 0, 0.09f, 0.08f},
            {{0.96f, 0.86f, 0.58f, 1}, {0.90f, 0.78f, 0.52f, 1}, {0.8f, 0.7f, 0.5f, 1}, 0, 0.05f, 0.05f}};
}

}  // namespace

// The whole engine in one picture: block ground and water, animated figures, and a panel with text and a button,
// drawn through the scene's camera and the interface pass.
TEST(SampleScene, RendersTerrainAnimatedFiguresAndAPanel) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("sample-scene"));
    ASSERT_TRUE(created);
    Runtime& runtime = *created;
    World& world = runtime.world();

    world.CreateObject("Island").AddBehaviour<render::BlockTerrainView>().Build(Island(), Styles());

    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddBehaviour<Camera>().lens.fieldOfView = 50;
    cameraObject.transform().SetPosition({0, 17, -20});
    cameraObject.transform().LookAt({0, 0, 1});

    auto assets = runtime.assetsFolder();
    // Adds one figure. Whatever its model, it runs on the knight's controller, with `move` as that
    // controller's "Move" value. Each call loads the model file again, so the two knights share
    // neither model nor material.
    auto figure = [&](const char* model, Vec3 at, float yaw, float move) {
        auto asset = std::make_shared<render::ModelAsset>(render::LoadBoxModel(assets / "models" / model));
        SceneObject& o = world.CreateObject(model);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0, yaw, 0});
        o.transform().SetLocalScale(Vec3(1.9f));
        o.AddBehaviour<render::MeshRenderer>(asset, std::make_shared<render::Material>(model));
        auto& animator = o.AddBehaviour<Animator>(runtime.animations().FindController("knight"));
        o.AddBehaviour<render::ModelRig>();
        animator.SetFloat("Move", move);
    };
    figure("knight.model", {-3, 0, -4}, 20, 1);
    figure("knight.model", {3, 0, -5}, -15, 0);
    figure("raider.model", {0, 0, 7}, 180, 1);

    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddBehaviour<Canvas>();
    canvas.AddBehaviour<UiRect>();
    SceneObject& panel = world.CreateObject("Panel", &canvas.transform());
    auto& panelRect = panel.AddBehaviour<UiRect>();
    // Anchor and pivot are both the middle of the bottom edge, so the panel spans 80 to 520 units
    // above the canvas's bottom.
    panelRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    panelRect.SetPivot({0.5f, 0});
    panelRect.SetAnchoredPosition({0, 80});
    panelRect.SetSizeDelta({900, 440});
    auto& panelImage = panel.AddBehaviour<UiImage>();
    panelImage.sprite = &runtime.sprites().Get("panel");
    panelImage.type = UiImage::Type::Sliced;
    SceneObject& title = world.CreateObject("Title", &panel.transform());
    auto& titleRect = title.AddBehaviour<UiRect>();
    titleRect.SetAnchorMin({0, 1});
    titleRect.SetAnchorMax({1, 1});
    titleRect.SetPivot({0.5f, 1});
    // With the anchors spread across the panel's top edge the width is a difference: 900 - 60 =
    // 840 units, 30 free on each side.
    titleRect.SetSizeDelta({-60, 170});
    titleRect.SetAnchoredPosition({0, -30});
    auto& titleText = title.AddBehaviour<UiText>();
    titleText.text = "Free the <color=#3d8bff>villagers</color> and take the <size=64>flag!</size>";
    titleText.fontSize = 52;
    titleText.color = {0.3f, 0.2f, 0.12f, 1};
    titleText.outline = false;
    SceneObject& button = world.CreateObject("Start", &panel.transform());
    auto& buttonRect = button.AddBehaviour<UiRect>();
    buttonRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    buttonRect.SetPivot({0.5f, 0});
    // Measured from the panel's bottom, so on the canvas the button spans 130 to 300. The tap
    // below is worked out from these numbers and must change with them.
    buttonRect.SetAnchoredPosition({0, 50});
    buttonRect.SetSizeDelta({520, 170});
    auto& buttonImage = button.AddBehaviour<UiImage>();
    buttonImage.sprite = &runtime.sprites().Get("button");
    buttonImage.type = UiImage::Type::Sliced;
    buttonImage.color = {0.36f, 0.78f, 0.26f, 1};
    int taps = 0;
    button.AddBehaviour<UiButton>().onClick.push_back([&] { ++taps; });
    SceneObject& label = world.CreateObject("Label", &button.transform());
    label.AddBehaviour<UiRect>().Stretch();
    auto& labelText = label.AddBehaviour<UiText>();
    labelText.text = "PLAY";
    labelText.fontSize = 72;

    for (int i = 0; i < 20; ++i)
        runtime.RunFrame();
    Presenter presenter(runtime, true);
    // The time given matches the twenty frames already run, a third of a second.
    render::Image picture = presenter.Capture(runtime.screenSize(), 20.0f / 60.0f);
    render::SavePng(picture, render::testing::BuildFolder() / "sample" / "sample_scene.png");

    // Drawn, not empty: ground, figures and the panel each leave their colours.
    Color ground = picture.At(270, 450);
    EXPECT_GT(ground.g, ground.b) << "grass in the middle of the island";
    // The row is 959 - 120 - 60 = 779, which is 180 pixels or 360 units above the bottom and so
    // inside the panel. At 80 pixels across it is right of the panel's edge at 45 and left of the
    // button's at 140.
    Color panelPixel = picture.At(80, picture.height - 1 - 480 / 2 * 540 / 1080 - 60);
    EXPECT_GT(panelPixel.r, 0.8f) << "the cream panel near the bottom";
    EXPECT_LT(presenter.stats().drawCalls, 150);

    // The button reacts to a tap at its place on screen.
    Vec2 onButton = {270, (80 + 50 + 85) * 0.5f};
    // A tap takes two frames, one that sees the press and one that sees the release.
    runtime.simulatedInput()->Press(onButton);
    runtime.RunFrame();
    runtime.simulatedInput()->Release();
    runtime.RunFrame();
    EXPECT_EQ(taps, 1);
}
