// The allied and animal templates of the shipped game draw their box model once placed, the bots' effects are
// wired to particle effects of their own, and every kind of villager has a look of its own that its clips can move.
#include <set>

#include "core/app/app_run.h"
#include "core/configs/meta_config.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/box_model.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_loader.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_animation.h"
#include "game/player/warden/warden_view.h"
#include "game/units/bots/bot_views.h"
#include "root/app_test_support.h"

namespace {

// The shipped game on "Main" after its first half second.
std::unique_ptr<Application> StartedMain(const std::string& folder) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder(folder), {}, "Main");
    if (!app)
        return nullptr;
    app->Boot();
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    return app;
}

TEST(AllyLooks, BotsAndAnimalsDrawTheirBodiesAndBotsTheirEffects) {
    auto app = StartedMain("ally-looks");
    ASSERT_TRUE(app);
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

// The hero in the game scene has an effect for each moment that shows one, in each of its forms.
TEST(AllyLooks, TheHeroAndItsFormsHaveTheirEffects) {
    auto app = StartedMain("hero-effects");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    auto* hero = world.FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    for (const engine::Ref<engine::ParticleEffect>* effect : {&hero->levelUp, &hero->respawnEffect, &hero->healingAura,
                                                              &hero->swordTrails, &hero->weaponLevelUpVfx.baseVfx})
        EXPECT_TRUE(*effect);
    auto* warden = world.FindBehaviour<WardenView>(true);
    ASSERT_NE(warden, nullptr);
    EXPECT_TRUE(warden->spawnParticleSystem && warden->despawnParticleSystem && warden->smashParticlesSystem);
    auto* pig = world.FindBehaviour<PigTransportView>(true);
    ASSERT_NE(pig, nullptr);
    EXPECT_TRUE(pig->activationParticle);
}

// The warden form is animated through the behaviour beside its animator: the shipped form times the hero's arrival
// and leaving by its clips, and its arrival and smash reach the warden's controller.
TEST(AllyLooks, TheWardenFormDrivesItsAnimatorThroughItsAnimation) {
    auto app = StartedMain("warden-animation");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    auto* warden = world.FindBehaviour<WardenView>(true);
    ASSERT_NE(warden, nullptr);
    ASSERT_TRUE(warden->animations);
    engine::Animator* animator = warden->animations->object().GetBehaviour<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    GameEntity hero = warden->playerView->gameEntity();
    EXPECT_GT(hero.spawnAnimationTime().value, 0.0f);
    EXPECT_GT(hero.deSpawnAnimationTime().value, 0.0f);

    warden->OnStartTransformToWarden(hero);
    EXPECT_TRUE(animator->GetTrigger("Spawn"));
    hero.ReplaceWardenActive(true);
    warden->OnStartAttack(hero);
    EXPECT_TRUE(animator->GetTrigger("Attack"));
}

TEST(AllyLooks, EveryKindOfVillagerLooksDifferentAndCanBeAnimated) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("villager-looks"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    const MetaConfig& meta = app->run().configs.GetConfig<MetaConfig>();
    const std::filesystem::path models = app_test::ShippedAssets() / "models";
    std::set<std::string> looks;
    for (const engine::EnumName& kind : EnumNames(VillagerType{})) {
        SCOPED_TRACE(kind.name);
        std::string look;
        ASSERT_TRUE(meta.TryGetVillagerTexture(static_cast<VillagerType>(kind.value), look));
        if (static_cast<VillagerType>(kind.value) == VillagerType::Usual && look.empty())
            look = "villager_usual";  // the caged villager's own model stays
        EXPECT_TRUE(looks.insert(look).second) << look << " is shared";
        const engine::render::BoxModel model = engine::render::LoadBoxModel(models / (look + ".model"));
        for (const char* part : {"hips", "body", "armL", "armR", "head"})
            EXPECT_GE(model.FindPart(part), 0) << look << " has no " << part;
    }
    EXPECT_EQ(looks.size(), 8u);
}

}  // namespace
