// The shipped unit templates load in the real game, draw their box model, animate, and become units.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "core/views/instance_heap.h"
#include "engine/anim/animator.h"
#include "engine/ecs/members.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/dragon/bot_dragon.h"
#include "game/units/model/unit.h"
#include "game/units/model/weapon.h"
#include "game/units/pathfinding/ai_path_views.h"
#include "game/units/villagers/locked_villager_view.h"
#include "game/units/wait_points/warrior_pool.h"
#include "root/app_test_support.h"

namespace {

// The game scene booted headless and played past its first level load, which clears what a level owns.
std::unique_ptr<Application> BootPastTheFirstLoad(const std::string& folder, const std::filesystem::path& assets = {}) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder(folder), assets, "Main");
    if (app == nullptr)
        return nullptr;
    app->Boot();
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    return app;
}

// The game scene's run-time container, which the base's scene content brings.
void AddInstanceHeap(engine::World& world) {
    if (world.FindBehaviour<InstanceHeap>(true) == nullptr)
        world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
}

// Asks for a placed unit view to become a unit of that armour and weapon level, as a squad's placement does.
void RequestUnit(GameContext& game, Unit& view, int level) {
    GameEntity request = game.CreateEntity();
    request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(&view));
    request.isUnit(true);
    request.AddArmorLevel(level);
    request.AddWeaponLevel(level);
    request.AddSquadIndex(0);
    request.AddBotWaitPointIndex(0);
    request.isRequestCreateGameElement(true);
}

// How far a colour stands from grey, 0 for grey or white and 1 for a pure hue.
float Saturation(engine::Color c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    return high > 0 ? (high - low) / high : 0;
}

// A colour's place round the colour wheel, in degrees from red.
float Hue(engine::Color c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high - low <= 0)
        return 0;
    const float sixths = high == c.r   ? std::fmod((c.g - c.b) / (high - low) + 6.0f, 6.0f)
                         : high == c.g ? (c.b - c.r) / (high - low) + 2.0f
                                       : (c.r - c.g) / (high - low) + 4.0f;
    return sixths * 60.0f;
}

TEST(UnitTemplatesTest, EveryKindLoadsWithItsModelAndClipsAndBecomesAUnit) {
    auto app = BootPastTheFirstLoad("unit-templates");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    AddInstanceHeap(world);
    auto& loader = world.service<engine::SceneLoader>();
    auto& resources = app->runtime().resources();
    GameContext& game = app->contexts().game;
    game.ReplaceEnemySpawnCounter(100);
    std::vector<Unit*> views;
    for (const char* name : {"enemy_warrior", "enemy_archer", "enemy_witch", "enemy_spider", "enemy_enderman",
                             "enemy_ghast", "golem_iron", "dragon_blue"}) {
        engine::SceneObject& copy = loader.Instantiate(resources.Template(std::string("units/") + name));
        auto* view = copy.GetBehaviour<Unit>();
        ASSERT_NE(view, nullptr) << name;
        auto* body = copy.GetBehaviour<engine::render::MeshRenderer>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_TRUE(body->hasMesh()) << name;
        EXPECT_NE(copy.GetBehaviour<engine::Animator>(), nullptr) << name;
        RequestUnit(game, *view, 1);
        views.push_back(view);
    }
    app->RunFrame();
    for (Unit* view : views) {
        GameEntity unit = view->gameEntity();
        ASSERT_TRUE(unit.alive()) << view->object().name();
        EXPECT_TRUE(unit.isAlive()) << view->object().name();
        EXPECT_GT(unit.health().value, 1) << view->object().name();
    }
}

// A caged villager's template: its model, fence, signs and save area are wired, and freeing opens the fence.
TEST(UnitTemplatesTest, ACagedVillagerOpensItsFenceWhenFreed) {
    auto app = BootPastTheFirstLoad("villager-template");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    engine::SceneObject& copy = loader.Instantiate(app->runtime().resources().Template("units/villager_caged"));
    auto* view = copy.GetBehaviour<LockedVillagerView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->villager && view->fenceAnimator && view->LockGO && view->UnlockGO && view->PlayerDetectionArea);
    EXPECT_NE(view->villager->object().GetBehaviour<engine::render::MeshRenderer>(), nullptr);
    EXPECT_FLOAT_EQ(view->ClipsLength(), 1.7f);
    GameEntity villager = app->contexts().game.CreateEntity();
    view->Init(villager);
    villager.AddFreeVillagerListener(*view);
    villager.AddDelayForAnimationPlay(view->ClipsLength() + 1);
    villager.AddDelayBeforeNinjaEscape(0.5f);
    villager.isFreeVillager(true);
    app->RunFrame();
    app->RunFrame();
    EXPECT_TRUE(view->fenceAnimator->currentStateInfo().IsName("Fence-Open"));
    // The smoke goes off after the clips and a second, and half a second later the villager is gone.
    for (int frame = 0; frame < 180; ++frame)
        app->RunFrame();
    EXPECT_FALSE(villager.isChestAppearedAfterSmoke());
    for (int frame = 0; frame < 24 && !villager.isChestAppearedAfterSmoke(); ++frame)
        app->RunFrame();
    EXPECT_TRUE(villager.isChestAppearedAfterSmoke());
    EXPECT_FALSE(view->villager->object().activeSelf());
}

// A trade whose look the village's config lacks stops the villager's set-up and says which.
TEST(UnitTemplatesTest, AVillagerWhoseTradeHasNoLookStopsWithItsName) {
    const auto assets = app_test::CopyOfAssets("villager-look-assets");
    app_test::WriteFile(assets / "Configs/Game/MetaConfig.json",
                        R"({ "SceneTransitionDuration": 1.0, "_buildingUpgradeDrafts": [] })");
    auto app = BootPastTheFirstLoad("villager-look", assets);
    ASSERT_TRUE(app);
    engine::SceneObject& copy = app->runtime().world().service<engine::SceneLoader>().Instantiate(
        app->runtime().resources().Template("units/villager_caged"));
    auto* view = copy.GetBehaviour<LockedVillagerView>();
    view->Type = VillagerType::Banker;
    try {
        view->Init(app->contexts().game.CreateEntity());
        ADD_FAILURE() << "the set-up went on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Banker texture was not found in meta config!");
    }
}

// Kept out of play: a golem request makes the config's golem at the world origin.
TEST(UnitTemplatesTest, TheUnlistedGolemRequestMakesTheConfigsGolemAtTheOrigin) {
    auto app = BootPastTheFirstLoad("golem-request");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    const UnitServices services{world.service<engine::FrameClock>(), world.service<engine::Random>(),
                                app->run().configs.GetConfig<GameConfig>(), &world, nullptr};
    engine::ecs::Systems unlisted;
    unlisted.Add(MakeSpawnGolemUponClickSystem(app->contexts().game, services));
    app->contexts().game.CreateEntity().isSpawnIronGolem(true);
    unlisted.Execute();
    std::vector<BotIronGolem*> golems;
    world.FindBehaviours(golems);
    ASSERT_EQ(golems.size(), 1u);
    EXPECT_EQ(golems[0]->transform().position(), engine::Vec3(0.0f));
}

// In the running game: a hardened raider and a fresh allied warrior trade blows beside the first squad until the
// warrior falls, flashing at each blow; the battle ends with the last ally and the raider goes back to its post.
// The game is started, as its play button does, so the bridge keeps sending each fighter back at the other after a
// blow has knocked them apart.
TEST(UnitTemplatesTest, InTheGameAnEnemyStrikesAnAllyDownAndTheBattleEnds) {
    auto app = BootPastTheFirstLoad("unit-battle");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    AddInstanceHeap(world);
    auto& loader = world.service<engine::SceneLoader>();
    auto& resources = app->runtime().resources();
    GameContext& game = app->contexts().game;
    game.ReplaceEnemySpawnCounter(1);
    auto place = [&](const char* name, engine::Vec3 at, int level) {
        engine::SceneObject& copy = loader.Instantiate(resources.Template(name), at, engine::Quat(1, 0, 0, 0));
        RequestUnit(game, *copy.GetBehaviour<Unit>(), level);
        return copy.GetBehaviour<Unit>();
    };
    // A golem would win: its area blows fell a raider in three.
    Unit* raider = place("units/enemy_warrior", {0, 0, 20}, 3);
    Unit* ally = place("units/bot_warrior", {0, 0, 18.8f}, 0);
    app->RunFrame();
    GameEntity foe = raider->gameEntity();
    GameEntity bot = ally->gameEntity();
    ASSERT_TRUE(foe.isAlive() && bot.isAlive());
    game.currentGameEntity().isGameStarted(true);
    game.CreateEntity().isBattleStart(true);
    const int full = bot.health().value;
    bool flashed = false;
    for (int frame = 0; frame < 60 * 120 && bot.isAlive(); ++frame) {
        app->RunFrame();
        flashed = flashed || (bot.hasHitHighlight() && bot.hitHighlight().value > 0);
    }
    EXPECT_TRUE(flashed);
    ASSERT_FALSE(bot.isAlive()) << "health left " << bot.health().value << " of " << full;
    EXPECT_EQ(game.currentGameEntity().aliveBotsCount().value, 0);
    EXPECT_FALSE(game.currentGameEntity().isCombatMode());
    EXPECT_FALSE(foe.hasAttackRangeTarget());
    for (int frame = 0; frame < 60; ++frame)
        app->RunFrame();
    EXPECT_TRUE(foe.isMoveStateGoingToWaitPoint() || foe.isMoveStateOnWaitPoint());
}

// A bot's swords tell its weapon level from the camp's camera: each level draws them longer than the one before,
// the first better metal by far, each in a metal of its own. Past wood every metal is a strong colour, not a pale
// grey that the light washes out to plain steel, and no two of them share a hue.
TEST(UnitTemplatesTest, EachWeaponLevelDrawsABotsSwordsBiggerInAMetalOfTheirOwn) {
    auto app = BootPastTheFirstLoad("unit-sword-levels");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    AddInstanceHeap(world);
    engine::SceneObject& copy = world.service<engine::SceneLoader>().Instantiate(
        app->runtime().resources().Template("units/bot_warrior"), {0, 0, -20}, engine::Quat(1, 0, 0, 0));
    Unit* view = copy.GetBehaviour<Unit>();
    RequestUnit(app->contexts().game, *view, 0);
    app->RunFrame();
    GameEntity bot = view->gameEntity();
    ASSERT_TRUE(bot.isAlive() && bot.isWarrior());
    int swords = 0;
    for (const auto& weapon : view->weapons) {
        if (!weapon || !weapon->meshRenderer || !weapon->meshRenderer->model())
            continue;
        ++swords;
        SCOPED_TRACE(weapon->object().name());
        std::vector<float> lengths;
        std::vector<engine::Color> metals;
        for (int level = 0; level <= 4; ++level) {
            bot.ReplaceWeaponLevel(level);
            app->RunFrame();
            lengths.push_back(weapon->meshRenderer->model()->bounds().size().y *
                              weapon->meshRenderer->transform().localScale().y);
            const engine::Color metal = weapon->meshRenderer->material()->tint();
            EXPECT_EQ(std::ranges::find(metals, metal), metals.end()) << "level " << level << " has its own metal";
            metals.push_back(metal);
        }
        for (std::size_t level = 1; level < metals.size(); ++level) {
            EXPECT_GT(Saturation(metals[level]), 0.6f) << "level " << level << " is a strong colour, not grey";
            for (std::size_t other = 1; other < level; ++other) {
                const float apart = std::abs(Hue(metals[level]) - Hue(metals[other]));
                EXPECT_GT(std::min(apart, 360.0f - apart), 30.0f)
                    << "levels " << other << " and " << level << " differ in hue";
            }
        }
        EXPECT_GT(lengths[1], 1.3f * lengths[0]) << "the first metal past wood is a third longer, or more";
        for (std::size_t level = 1; level < lengths.size(); ++level)
            EXPECT_GT(lengths[level], 1.1f * lengths[level - 1]) << "level " << level << " is a tenth longer, or more";
    }
    EXPECT_GT(swords, 0);
}

// The aura's end dims a bot's glow from where it stands: swords that never glowed stay dark, and a glowing body
// runs down over a quarter of a second rather than at once.
TEST(UnitTemplatesTest, ABuffEndingDimsABotsGlowFromWhereItStands) {
    auto app = BootPastTheFirstLoad("unit-buff-end");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    AddInstanceHeap(world);
    GameContext& game = app->contexts().game;
    engine::SceneObject& copy = world.service<engine::SceneLoader>().Instantiate(
        app->runtime().resources().Template("units/bot_warrior"), {0, 0, -20}, engine::Quat(1, 0, 0, 0));
    Unit* view = copy.GetBehaviour<Unit>();
    RequestUnit(game, *view, 1);
    app->RunFrame();
    GameEntity bot = view->gameEntity();
    ASSERT_TRUE(bot.isAlive() && bot.isWarrior());
    // The materials are looked up each time: a weapon's level change puts another material on its renderer.
    std::vector<engine::Ref<engine::render::MeshRenderer>> swords;
    for (const auto& weapon : view->weapons)
        if (weapon && weapon->hasMesh && weapon->meshRenderer)
            swords.push_back(weapon->meshRenderer);
    ASSERT_EQ(swords.size(), 2u);
    auto bodyGlow = [&] {
        const engine::render::Material* m = view->meshRenderer ? view->meshRenderer->drawnMaterial() : nullptr;
        return m != nullptr ? m->GetFloat(GameConfig::BuffColorIntensity) : -1.0f;
    };
    view->meshRenderer->material()->SetFloat(GameConfig::BuffColorIntensity, 0.8f);

    bot.isBuffDeactivate(true);
    float bodyFirst = -1;
    int swordLooks = 0;  // a sword not yet shown has no material to glow
    for (int frame = 0; frame < 30; ++frame) {
        app->RunFrame();
        for (const auto& sword : swords)
            if (const engine::render::Material* m = sword ? sword->drawnMaterial() : nullptr) {
                ++swordLooks;
                ASSERT_EQ(m->GetFloat(GameConfig::BuffColorIntensity), 0.0f) << "frame " << frame;
            }
        if (frame == 1)
            bodyFirst = bodyGlow();
    }
    EXPECT_GT(swordLooks, 0);
    EXPECT_GT(bodyFirst, 0.0f);
    EXPECT_LT(bodyFirst, 0.8f);
    EXPECT_EQ(bodyGlow(), 0.0f);
}

// A granted dragon appears by the living hero, becomes an allied unit in the next frame and marks the offer busy.
TEST(UnitTemplatesTest, ASummonedDragonAppearsByTheHero) {
    auto app = BootPastTheFirstLoad("dragon-summon");
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    AddInstanceHeap(world);
    GameContext& game = app->contexts().game;
    // The scene's own hero, alive and placed as a test wants it.
    const auto heroes = Members(game, GameMatcher::Player);
    ASSERT_EQ(heroes.size(), 1u);
    GameEntity hero = heroes[0];
    hero.isAlive(true);
    hero.ReplacePosition({1, 0, -12});
    if (hero.hasTransform())
        hero.transform().value->SetPosition({1, 0, -12});
    GameEntity rewards = game.battleRewardGroupEntity().null() ? game.CreateEntity() : game.battleRewardGroupEntity();
    rewards.isBattleRewardGroup(true);
    game.CreateEntity().isSpawnDragon(true);
    app->RunFrame();
    app->RunFrame();
    std::vector<BotDragon*> dragons;
    world.FindBehaviours(dragons);
    ASSERT_EQ(dragons.size(), 1u);
    GameEntity dragon = dragons[0]->gameEntity();
    ASSERT_TRUE(dragon.alive());
    const engine::Vec3 offset = app->run().configs.GetConfig<GameConfig>().DragonSpawnPosition;
    EXPECT_EQ(dragon.originalPoint().value, engine::Vec3(1, 0, -12) + offset);
    EXPECT_TRUE(dragon.isDragon() && dragon.isCombatMode() && dragon.hasTimerForDragonStayOnBattlefield());
    EXPECT_TRUE(rewards.isDragonAnimationPlaying());
}

}  // namespace
