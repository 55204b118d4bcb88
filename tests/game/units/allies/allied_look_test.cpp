// The allied figures drawn side by side through the real presenter: each model renders, and the picture is kept in
// the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

// Lines up nine box models before a camera in a headless runtime, gives each a mesh renderer, an
// animator and a rig, runs ten frames and saves the captured picture as a PNG. The checks cover
// the part count of each rig and the number of draw calls; the look of the picture is stored for
// the eye and compared with nothing. The presenter is built on the finished scene and captures
// from the same runtime whose frames were run.
TEST(AlliedLookTest, EveryAlliedFigureDrawsInTheLineUp) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("allied-look"));
    ASSERT_TRUE(created);
    Runtime& runtime = *created;
    World& world = runtime.world();
    auto assets = FindAssetsFolder();
    ASSERT_TRUE(assets);

    SceneObject& eye = world.CreateObject("Camera");
    eye.AddBehaviour<Camera>().lens.fieldOfView = 40;
    eye.transform().SetPosition({0, 6.0f, -11.0f});
    eye.transform().LookAt({0, 0.6f, 1.0f});

    struct Figure {
        const char* model;
        const char* controller;
        Vec3 at;
    };
    // Bots stand around z = 0 and animals in a second row at z = 2.2, further from the camera at z
    // = -11.
    const Figure figures[] = {
        {"bot_warrior", "bot", {-1.6f, 0, 0}},         {"bot_archer", "bot", {0, 0, 0}},
        {"bot_golem", "bot", {1.8f, 0, 0.3f}},         {"animal_chicken", "animal", {-2.0f, 0, 2.2f}},
        {"animal_rabbit", "animal", {-1.2f, 0, 2.2f}}, {"animal_sheep", "animal", {-0.3f, 0, 2.2f}},
        {"animal_wolf", "animal", {0.7f, 0, 2.2f}},    {"animal_tiger", "animal", {1.7f, 0, 2.2f}},
        {"animal_lion", "animal", {2.8f, 0, 2.2f}}};
    for (const Figure& f : figures) {
        auto model = std::make_shared<render::ModelAsset>(
            render::LoadBoxModel(*assets / "models" / (std::string(f.model) + ".model")));
        SceneObject& object = world.CreateObject(f.model);
        object.transform().SetPosition(f.at);
        // The camera looks towards +z, so a half turn about the vertical axis brings the +z side
        // of a figure round to face it.
        object.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3{0, 1, 0}));
        object.AddBehaviour<render::MeshRenderer>(model, std::make_shared<render::Material>(f.model));
        object.AddBehaviour<Animator>(runtime.animations().FindController(f.controller));
        object.AddBehaviour<render::ModelRig>();
        // Read before a frame has run, so the rig must have found its parts, five at least, as
        // soon as it is added.
        ASSERT_GT(object.GetBehaviour<render::ModelRig>()->partCount(), 4) << f.model;
    }

    Presenter presenter(runtime, true);
    for (int i = 0; i < 10; ++i)
        runtime.RunFrame();
    render::Image shot = presenter.Capture(runtime.screenSize(), 0.3f);
    render::SavePng(shot, render::testing::BuildFolder() / "allies" / "line_up.png");
    // Nine figures need nine draw calls or more; fewer means that one was not drawn.
    EXPECT_GE(presenter.stats().drawCalls, static_cast<int>(std::size(figures)));
}

}  // namespace
