// The hero's models as the game draws them, made from the shipped templates: the hero walking in gold armour, the
// pig it rides and the warden it becomes. Saves a picture beside the build for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/player/ability/ability_button.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/player/view/player_view.h"
#include "root/behaviours.h"

namespace {

TEST(HeroLookTest, TheHeroTemplateDrawsItsModelsAndItsWalkMovesThem) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("hero-look"));
    ASSERT_TRUE(created);
    engine::Runtime& runtime = *created;
    RegisterGameBehaviours(runtime.behaviours());
    engine::World& world = runtime.world();
    world.CreateScene("Look");

    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.AddBehaviour<engine::Camera>().lens.fieldOfView = 40;
    camera.transform().SetPosition({0, 4.0f, -2.5f});
    camera.transform().LookAt({0, 1.4f, -13});

    engine::SceneObject& root = runtime.scenes().Instantiate("player/hero");
    engine::SceneObject* body = world.FindObject("HeroRoot/Hero/Body");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->GetBehaviour<engine::render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->model());
    EXPECT_EQ(renderer->model()->name(), "hero_knight");
    ASSERT_GT(body->GetBehaviour<engine::render::ModelRig>()->partCount(), 8);
    // The pig and the warden stand beside the hero for the picture.
    world.FindObject("HeroRoot/Hero/PigTransport")->transform().SetLocalPosition({-1.3f, 0, 1.2f});
    world.FindObject("HeroRoot/Hero/Warden")->transform().SetLocalPosition({1.0f, 0, -2.5f});
    EXPECT_TRUE(body->GetBehaviour<engine::Animator>()->SetFloat("Move", 1.0f));
    // The armour in gold and the sword in its third tint, as a hero of level 10 with its weapon at level 2 wears them.
    auto* view = world.FindBehaviour<PlayerView>();
    ASSERT_NE(view, nullptr);
    for (const auto* group : {&view->helmet, &view->body, &view->pents, &view->shoes})
        for (const engine::Ref<ArmorView>& piece : *group)
            piece->SetMaterial(PlayerView::ArmorMaterialLevel(10));
    view->meleeProperties.weapon->SetMaterial(2);
    // The knight's own body, on a child of the hero, is what a hit flashes.
    view->OnHitHighlight({}, 0.6f);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat(engine::render::ShaderProperty::kHitColorIntensity), 0.6f);
    view->OnHitHighlight({}, 0.0f);

    engine::Presenter presenter(runtime, true);
    runtime.RunFrame();
    engine::render::Image before = presenter.Capture(runtime.screenSize(), 0.0f);
    for (int i = 0; i < 16; ++i)
        runtime.RunFrame();
    engine::render::Image after = presenter.Capture(runtime.screenSize(), 0.25f);
    engine::render::SavePng(after, engine::render::testing::BuildFolder() / "hero" / "hero_look.png");
    EXPECT_GT(presenter.stats().drawCalls, 2);
    int changed = 0;
    for (std::size_t i = 0; i + 3 < before.rgba.size(); i += 4)
        changed += std::abs(int(before.rgba[i]) - int(after.rgba[i])) > 24 ? 1 : 0;
    EXPECT_GT(changed, 200) << "the walk moves the hero's limbs";
    (void)root;
}

// On the pig the knight's clips change to riding ones that seat it on the saddle, not inside the pig.
TEST(HeroLookTest, TheHeroSitsOnThePigItRides) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("hero-ride"));
    ASSERT_TRUE(created);
    engine::Runtime& runtime = *created;
    RegisterGameBehaviours(runtime.behaviours());
    engine::World& world = runtime.world();
    world.CreateScene("Ride");
    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.AddBehaviour<engine::Camera>().lens.fieldOfView = 35;
    camera.transform().SetPosition({2.5f, 2.2f, -9.0f});
    camera.transform().LookAt({0, 0.9f, -12});
    runtime.scenes().Instantiate("player/hero");
    world.FindObject("HeroRoot/Hero/Warden")->SetActive(false);
    auto* pig = world.FindBehaviour<PigTransportView>(true);
    ASSERT_NE(pig, nullptr);
    engine::SceneObject* hips = world.FindObject("HeroRoot/Hero/Body/hips");
    ASSERT_NE(hips, nullptr);
    runtime.RunFrame();
    const float standing = hips->transform().position().y;
    pig->OnSpeedEffect({}, true);
    EXPECT_EQ(pig->zerirAnimator->controller()->name(), "hero_on_pig");
    engine::Presenter presenter(runtime, true);
    // Past the puff of the mount.
    for (int i = 0; i < 120; ++i)
        runtime.RunFrame();
    // The saddle is 14 model units (0.875 m) up; the hips stand 5 units (0.31 m) up on foot.
    EXPECT_GT(hips->transform().position().y, standing + 0.4f) << "the rider sits up on the saddle";
    engine::render::SavePng(presenter.Capture(runtime.screenSize(), 0.3f),
                            engine::render::testing::BuildFolder() / "hero" / "hero_on_pig.png");
    pig->OnSpeedEffect({}, false);
    EXPECT_EQ(pig->zerirAnimator->controller()->name(), "hero_knight");
}

TEST(HeroLookTest, TheHerosOtherTemplatesLoadWithTheirViews) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("hero-templates"));
    ASSERT_TRUE(created);
    engine::Runtime& runtime = *created;
    RegisterGameBehaviours(runtime.behaviours());
    runtime.world().CreateScene("Look");
    for (const char* name : {"player/hero_arrow", "player/hero_flask", "player/hero_fireball", "player/hero_spit"})
        EXPECT_NE(runtime.scenes().Instantiate(name).GetBehaviour<Projectile>(), nullptr) << name;
    engine::SceneObject& canvas = runtime.world().CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    canvas.AddBehaviour<engine::UiRect>().Stretch();
    auto* button =
        runtime.scenes().Instantiate("player/hero_ability_button", &canvas.transform()).GetBehaviour<AbilityButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Button && button->FillingImage && button->Counter && button->BlockImage);
    EXPECT_EQ(button->AbilityType, AbilityType::BladeFury);
}

TEST(HeroLookTest, AModelNameThatLeavesTheModelsFolderIsRefused) {
    engine::render::ModelLibrary library(std::filesystem::temp_directory_path());
    EXPECT_THROW(library.Model("../etc/passwd"), std::exception);
    EXPECT_THROW(library.Model("no_such_model"), std::exception);
}

}  // namespace
