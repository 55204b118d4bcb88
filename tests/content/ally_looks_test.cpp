// The allied and animal templates of the shipped game draw their box model once placed, the bots' effects are
// wired to particle effects of their own, and every kind of villager has a look of its own that its clips can move.
#include <cmath>
#include <set>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "core/configs/meta_config.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/scene/scene_loader.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_animation.h"
#include "game/player/warden/warden_view.h"
#include "game/units/bots/bot_views.h"
#include "root/app_test_support.h"

namespace {

TEST(AllyLooks, BotsAndAnimalsDrawTheirBodiesAndBotsTheirEffects) {
    auto app = app_test::StartedMain("ally-looks");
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

// A bot's sword reads from the game's high camera, which mostly sees a bot from behind: each blade leans out beside
// the bot, away from its body, rather than standing up behind its head, and shows its broad side the way the bot
// looks.
TEST(AllyLooks, ABotWarriorsBladesLeanOutBesideItBroadSideForward) {
    auto app = app_test::StartedMain("bot-blades");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    engine::SceneObject& copy =
        world.service<engine::SceneLoader>().Instantiate(app->runtime().resources().Template("units/bot_warrior"));
    auto* bot = copy.GetBehaviour<Bot>();
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->weapons.size(), 2u);
    const engine::Vec3 middle = copy.transform().position();
    for (const auto& weapon : bot->weapons) {
        ASSERT_TRUE(weapon);
        engine::SceneObject& blade = weapon->object();
        SCOPED_TRACE(blade.name());
        blade.SetActive(true);  // the second one shows once the bot has fetched two swords
        auto* renderer = blade.GetBehaviour<engine::render::MeshRenderer>();
        ASSERT_TRUE(renderer != nullptr && renderer->hasMesh());
        const engine::Bounds bounds = renderer->model() ? renderer->model()->bounds() : renderer->mesh()->bounds();
        EXPECT_GT(bounds.size().x, 2.0f * bounds.size().z) << "the blade's broad side faces forward";
        const engine::Vec3 hilt = blade.transform().TransformPoint(engine::Vec3(0));
        const engine::Vec3 tip = blade.transform().TransformPoint(engine::Vec3(0, bounds.max().y, 0));
        const float outward = std::abs(tip.x - middle.x) - std::abs(hilt.x - middle.x);
        EXPECT_GT(outward, 0.5f * (tip.y - hilt.y)) << "the tip leans away from the body";
    }
}

// The hero in the game scene has an effect for each moment that shows one, in each of its forms.
TEST(AllyLooks, TheHeroAndItsFormsHaveTheirEffects) {
    auto app = app_test::StartedMain("hero-effects");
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
    auto app = app_test::StartedMain("warden-animation");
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

// The form's end is timed from the moment it is called: a blow the giant is throwing then gives way to its rage at
// once, so the giant has shrunk into its burst of crystals by the time the hero steps out, rather than playing
// the blow out first and still standing whole.
TEST(AllyLooks, TheWardenLeavesInTheMiddleOfABlow) {
    auto app = app_test::StartedMain("warden-leaving");
    ASSERT_TRUE(app);
    auto* warden = app->runtime().world().FindBehaviour<WardenView>(true);
    ASSERT_NE(warden, nullptr);
    ASSERT_TRUE(warden->animations && warden->model);
    engine::Animator* animator = warden->animations->object().GetBehaviour<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    warden->model->SetActive(true);
    warden->animations->PlayAttack();
    for (int frame = 0; frame < 30 && !animator->currentStateInfo().IsName("Attack"); ++frame)
        app->RunFrame();
    ASSERT_TRUE(animator->currentStateInfo().IsName("Attack"));

    warden->animations->PlayDeSpawn();
    for (int frame = 0; frame < 3; ++frame)
        app->RunFrame();
    EXPECT_TRUE(animator->currentStateInfo().IsName("Rage") || animator->nextStateInfo().IsName("Rage"))
        << "the blow, 0.6 s long, is played out before the giant starts to leave";
}

// A blow on the warden flickers its whole model in the shipped flicker colour, on and off by the period, and leaves
// each part in its own colour again once the flicker is over.
TEST(AllyLooks, AHitOnTheWardenFlickersItInItsFlickerColour) {
    auto app = app_test::StartedMain("warden-flicker");
    ASSERT_TRUE(app);
    auto* warden = app->runtime().world().FindBehaviour<WardenView>(true);
    ASSERT_NE(warden, nullptr);
    ASSERT_TRUE(warden->model);
    std::vector<engine::render::MeshRenderer*> parts;
    warden->model->GetBehavioursInChildren(parts, true);
    ASSERT_FALSE(parts.empty());
    const engine::Color own = parts[0]->material()->color();
    const engine::Color flicker = warden->flickerColor;
    ASSERT_LT(flicker.g, 0.5f) << "the shipped flicker is red";
    ASSERT_LT(flicker.a, 1.0f) << "only part way: a full flash hides the giant's shape in every fight";

    warden->playerView->gameEntity().ReplaceHitHighlight(1.0f);
    int lit = 0, dark = 0;
    for (int frame = 0; frame < 60; ++frame) {
        app->RunFrame();
        for (engine::render::MeshRenderer* part : parts) {
            const engine::render::Material* m = part->material();
            const bool on = m->GetFloat(GameConfig::HitColorIntensity) > 0;
            if (on) {
                ASSERT_FLOAT_EQ(m->GetFloat(GameConfig::HitColorIntensity), flicker.a);
                ASSERT_FLOAT_EQ(m->color().r, flicker.r);
                ASSERT_FLOAT_EQ(m->color().g, flicker.g);
                ASSERT_FLOAT_EQ(m->color().b, flicker.b);
            }
            (on ? lit : dark) += part == parts[0];
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
    for (engine::render::MeshRenderer* part : parts)
        EXPECT_EQ(part->material()->GetFloat(GameConfig::HitColorIntensity), 0.0f);
    EXPECT_EQ(parts[0]->material()->color(), own);
}

// A blow on the giant throws sparks off it, as off every fighter, once a blow: the frames over which its flash fades
// throw none. A blow on the hero in his own shape lights none of the giant's, which is not there.
TEST(AllyLooks, ABlowOnTheWardenThrowsSparks) {
    auto app = app_test::StartedMain("warden-sparks");
    ASSERT_TRUE(app);
    auto* warden = app->runtime().world().FindBehaviour<WardenView>(true);
    ASSERT_NE(warden, nullptr);
    ASSERT_TRUE(warden->hitParticle) << "the shipped giant has sparks of its own";
    GameEntity hero = warden->playerView->gameEntity();
    const auto blow = [&] {
        hero.ReplaceHitHighlight(1.0f);
        app->RunFrame();
        return warden->hitParticle->isPlaying();
    };

    EXPECT_FALSE(blow()) << "the hero in his own shape";
    for (int frame = 0; frame < 60; ++frame)
        app->RunFrame();
    hero.ReplaceWardenActive(true);
    app->RunFrame();
    EXPECT_TRUE(blow());
    // The sparks are cut short: a fading frame that took itself for a blow would start them again, where Play on
    // sparks still emitting hides it.
    warden->hitParticle->Stop(true);
    for (int frame = 0; frame < 30; ++frame) {
        app->RunFrame();
        ASSERT_FALSE(warden->hitParticle->isEmitting()) << "frame " << frame << " of the fade threw new sparks";
    }
    for (int frame = 0; frame < 90 && warden->hitParticle->isPlaying(); ++frame)
        app->RunFrame();
    EXPECT_FALSE(warden->hitParticle->isPlaying()) << "the fading flash keeps throwing sparks";
    EXPECT_TRUE(blow()) << "the next blow";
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
