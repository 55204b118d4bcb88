// The allied and animal templates of the shipped game draw their box model once placed, and the bots' effects are
// wired to particle effects of their own.
#include "../root/app_test_support.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_loader.h"
#include "game/units/bots/bot_views.h"

namespace {

TEST(AllyLooks, BotsAndAnimalsDrawTheirBodiesAndBotsTheirEffects) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("ally-looks"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    auto& resources = app->runtime().resources();
    for (const char* name : {"bot_warrior", "bot_archer", "bot_golem", "animal_chicken", "animal_lion", "animal_rabbit",
                             "animal_sheep", "animal_tiger", "animal_wolf"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& copy = loader.Instantiate(resources.Template(std::string("units/") + name));
        auto* body = copy.GetBehaviour<engine::render::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->hasMesh());
        if (auto* bot = copy.GetBehaviour<Bot>()) {
            EXPECT_TRUE(bot->hitParticle);
            EXPECT_TRUE(bot->weaponUpgradePS);
        }
        if (auto* golem = copy.GetBehaviour<BotIronGolem>()) {
            EXPECT_TRUE(golem->smashParticlesSystem);
            EXPECT_TRUE(golem->deathParticlesSystem);
        }
    }
}

}  // namespace
