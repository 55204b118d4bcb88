// A companion's health bar floats clear of its own body, and is no wider than about the body itself. World bars are
// drawn against the scene's depth, so a head that reaches up into the bar (at rest, or reared in an attack) hides the
// fill's end of it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/app/app_run.h"
#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"
#include "game/units/animals/animal_views.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/model/camera_facing_piece.h"
#include "root/app_test_support.h"

namespace {

// The highest point of the posed model, in the world.
float PosedTop(const engine::render::MeshRenderer& body) {
    const engine::render::ModelAsset& model = *body.model();
    std::vector<glm::mat4> parts;
    model.PartMatrices(body.pose(), parts);
    const glm::mat4& toWorld = body.object().transform().localToWorld();
    float top = -1e30f;
    for (const engine::render::Vertex& v : model.meshData().vertices)
        top = std::max(top, (toWorld * parts[v.part] * glm::vec4(v.position, 1.0f)).y);
    return top;
}

// The widest the model is across, at rest, in the world.
float RestWidth(const engine::render::MeshRenderer& body) {
    const engine::Bounds bounds =
        engine::render::TransformBounds(body.model()->bounds(), body.object().transform().localToWorld());
    return 2.0f * std::max(bounds.extents.x, bounds.extents.z);
}

TEST(AnimalHealthBar, EachCompanionsBarStaysAboveItsBodyInEveryMove) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("animal-health-bar"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    auto& resources = app->runtime().resources();
    // The game camera looks down at 46 degrees, its lowest rays at about 60: a point of the body lies clear of the
    // bar on the screen when it is more than the bar's half height over cos 60 below the bar's centre.
    const float clearance = 1.0f / std::cos(glm::radians(60.0f));
    // The moves of a fight, when the bar shows; it is hidden while the animal is first called up.
    const std::vector<std::function<void(AnimalAnimation&)>> moves = {
        [](AnimalAnimation& a) { a.PlayIdle(); },
        [](AnimalAnimation& a) { a.PlayMoveBlend(1); },
        [](AnimalAnimation& a) { a.PlayAttack(); },
    };
    for (const char* name :
         {"animal_chicken", "animal_lion", "animal_rabbit", "animal_sheep", "animal_tiger", "animal_wolf"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& copy = loader.Instantiate(resources.Template(std::string("units/") + name));
        auto* view = copy.GetBehaviour<Animal>();
        auto* body = copy.GetBehaviour<engine::render::MeshRenderer>();
        auto* animation = copy.GetBehaviour<AnimalAnimation>();
        auto* animator = copy.GetBehaviour<engine::Animator>();
        auto* rig = copy.GetBehaviour<engine::render::ModelRig>();
        ASSERT_TRUE(view != nullptr && body != nullptr && animation != nullptr && animator != nullptr &&
                    rig != nullptr && view->healthBar);
        engine::SceneTransform* bar = view->healthBar->transform().Find("Bar");
        ASSERT_NE(bar, nullptr);
        auto* rect = bar->object().GetBehaviour<engine::UiRect>();
        ASSERT_NE(rect, nullptr);
        const float halfHeight = 0.5f * rect->sizeDelta().y * bar->localScale().y;
        // No wider than two of the animal: a wider bar lay across the hero and the allies round it in a fight.
        const float barWidth = rect->sizeDelta().x * bar->localScale().x;
        EXPECT_LE(barWidth, 2.0f * RestWidth(*body)) << "the bar is " << barWidth << " m wide";
        float top = PosedTop(*body);
        // Bound afresh to the parts the rig made, and stepped by hand: on the menu the game's clock stands still.
        animator->Rebind();
        for (const auto& move : moves) {
            move(*animation);
            for (int frame = 0; frame < 45; ++frame) {
                animator->Step(1.0f / 60.0f);
                rig->ApplyPose();
                top = std::max(top, PosedTop(*body));
            }
        }
        const float centre = view->healthBar->transform().position().y;
        EXPECT_GE(centre - top, halfHeight * clearance)
            << "the bar's centre is at " << centre << " m and the body reaches " << top << " m";
        world.Destroy(copy);
    }
}

// The bar turns to the camera every frame, and the body turns on its path after it in the same frame: the bar, hung
// on the body, keeps facing the camera rather than turning with it, which laid the tiger's bar askew across its
// neighbour's in a fight.
TEST(AnimalHealthBar, TheBarKeepsFacingTheCameraWhenTheBodyTurnsAfterIt) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("animal-health-bar-facing"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    engine::SceneObject& copy =
        world.service<engine::SceneLoader>().Instantiate(app->runtime().resources().Template("units/animal_tiger"));
    auto* view = copy.GetBehaviour<Animal>();
    ASSERT_TRUE(view != nullptr && view->healthBar);
    // Started as any animal of the scene is on its first frame, and hurt: the bar grows into sight.
    world.Update();
    auto& tweens = world.service<engine::TweenManager>();
    const auto runTweens = [&tweens] {
        for (int frame = 0; frame < 30; ++frame)
            tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    };
    view->OnAnimalHBShow(GameEntity{});
    runTweens();
    const engine::Quat camera = glm::angleAxis(glm::radians(46.0f), engine::Vec3{1, 0, 0});
    view->OnUIBuffImageRotation(GameEntity{}, camera);
    for (const float heading : {9.0f, 90.0f, 200.0f}) {
        // As the path agent turns it, after the frame's rules.
        copy.transform().SetRotation(glm::angleAxis(glm::radians(heading), engine::Vec3{0, 1, 0}));
        world.LateUpdate();
        const engine::Quat off = glm::inverse(camera) * view->healthBar->transform().rotation();
        const float degreesOff = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(off.w))));
        EXPECT_LT(degreesOff, 0.5f) << "turned to " << heading << " degrees";
    }
    // Once the bar has shrunk away its late turn stops, so an unhurt animal costs the frame nothing for it.
    auto* facing = view->healthBar->GetBehaviour<CameraFacingPiece>();
    ASSERT_NE(facing, nullptr);
    EXPECT_TRUE(facing->enabled());
    view->OnAnimalHBHide(GameEntity{});
    runTweens();
    EXPECT_FALSE(facing->enabled()) << "a bar that has shrunk away turns no more";
    world.Destroy(copy);
}

}  // namespace
