// Every building template of the base loads in the real game, with its view and its models in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/configs/game_config.h"
#include "core/views/view_registry.h"
#include "ecs/contexts.h"
#include "engine/camera/camera_state.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ecs/members.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/base/armoury/armoury_view.h"
#include "game/base/bot_spawn/building_model.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/bot_wait_area/bot_wait_area_view.h"
#include "game/base/elytra/elytra_views.h"
#include "game/base/launcher/launcher_view.h"
#include "game/base/medical/medical_centre_view.h"
#include "game/base/player_upgrade/player_upgrade_zone_view.h"
#include "game/base/storage/storage_view.h"
#include "game/base/zones/upgrade_zone_view.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/levels/camera/game_cameras.h"
#include "game/units/bots/bot_views.h"
#include "root/app_test_support.h"

namespace {

template <class V>
V* Load(engine::Runtime& runtime, const char* name) {
    engine::SceneObject& copy = runtime.scenes().Instantiate(name);
    return copy.GetBehaviour<V>();
}

// Models on inactive objects wake, and so get their renderer, once their object is shown.
int Models(const engine::SceneTransform& t) {
    int count = t.object().GetBehaviour<BuildingModel>() != nullptr ? 1 : 0;
    for (int i = 0; i < t.childCount(); ++i)
        count += Models(t.child(i));
    return count;
}

TEST(BuildingTemplates, EachLoadsWithItsViewAndModels) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-templates"), {}, "Main");
    ASSERT_TRUE(app);
    engine::Runtime& runtime = app->runtime();
    auto* spawn = Load<BotSpawnPointView>(runtime, "base/base_l0_spawn_point");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->upgradeViews.size(), 3u);
    EXPECT_TRUE(spawn->currentStateText);
    EXPECT_GE(Models(spawn->transform()), 4);
    EXPECT_NE(spawn->transform().Find("Place")->object().GetBehaviour<engine::render::MeshRenderer>(), nullptr);
    ASSERT_NE(Load<GolemSpawnBuildingView>(runtime, "base/bld_golem_building"), nullptr);
    auto* area = Load<BotWaitAreaView>(runtime, "base/bld_bot_wait_area");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->botWaitPositions.size(), 15u);
    ASSERT_NE(Load<GolemWaitAreaView>(runtime, "base/bld_golem_wait_area"), nullptr);
    auto* armoury = Load<ArmouryView>(runtime, "base/bld_armoury");
    ASSERT_NE(armoury, nullptr);
    EXPECT_EQ(armoury->silverViews.size(), 10u);
    EXPECT_GE(armoury->weaponBoxes.size(), static_cast<std::size_t>(armoury->maxQuantityWeapon));
    ASSERT_NE(Load<PlayerUpgradeZoneView>(runtime, "base/bld_player_upgrade_zone"), nullptr);
    auto* launcher = Load<LauncherView>(runtime, "base/bld_launcher");
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->tNTView);
    auto* airport = Load<ElytraAirportView>(runtime, "base/bld_elytra_airport");
    ASSERT_NE(airport, nullptr);
    EXPECT_TRUE(airport->GroundTargetCrossView);
    ASSERT_TRUE(airport->elytraPlayerView);
    EXPECT_NE(airport->elytraPlayerView->Projectile, nullptr);
    auto* storage = Load<StorageView>(runtime, "base/bld_storage");
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(storage->storageCounter);
}

// The glider circles over its cross at its flying height while the air strike's camera follows the cross: all the
// way round its turn it stays in the picture, clear of the heads-up display along the top.
TEST(BuildingTemplates, TheGliderFliesInsideTheAirStrikeView) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-glider-view"), {}, "Main");
    ASSERT_TRUE(app);
    engine::Runtime& runtime = app->runtime();
    auto* airport = Load<ElytraAirportView>(runtime, "base/bld_elytra_airport");
    ASSERT_NE(airport, nullptr);
    ASSERT_TRUE(airport->elytraPlayerView);
    const ElytraPlayerView& glider = *airport->elytraPlayerView;
    ASSERT_FALSE(glider.startWaypoints.empty());
    const float height = glider.startWaypoints.back()->position().y - airport->transform().position().y;
    auto* rig = Load<GameCameraView>(runtime, "levels/lvl_game_camera");
    ASSERT_NE(rig, nullptr);
    ASSERT_GT(rig->VirtualCameras().size(), static_cast<std::size_t>(game_cameras::kAirStrike));
    const auto* strike =
        rig->VirtualCameras()[game_cameras::kAirStrike]->object().GetBehaviour<engine::VirtualCamera>();
    ASSERT_NE(strike, nullptr);
    ASSERT_EQ(strike->followSpace, engine::FollowSpace::World);

    const engine::Vec3 cross{0, 0, 30};
    const engine::Vec3 eye = cross + strike->followOffset;
    const engine::Quat look = engine::LookRotation(cross + strike->lookAtOffset - eye);
    const float halfHeight = std::tan(glm::radians(strike->lens.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * 540.0f / 960.0f;  // the narrowest window, portrait
    const float turn = glider.movementSpeed / glm::radians(glider.angleMaxSpeed);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const float a = glm::radians(static_cast<float>(degrees));
        const engine::Vec3 at = cross + engine::Vec3{turn * std::sin(a), height, turn * std::cos(a)};
        const engine::Vec3 seen = glm::inverse(look) * (at - eye);
        ASSERT_GT(seen.z, 0.0f) << "behind the camera at " << degrees;
        // The lens slides the picture down by its shift, a share of the screen's height.
        const float rise = seen.y / seen.z / halfHeight - 2.0f * strike->lens.verticalShift;
        EXPECT_LT(std::abs(rise), 0.7f) << "off the top or bottom at " << degrees;
        EXPECT_LT(std::abs(seen.x / seen.z), 0.9f * halfWidth) << "off the side at " << degrees;
    }
}

TEST(BuildingTemplates, TheGameSceneSetsUpItsLauncherReadyAtTheFirstLoad) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-launcher"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int frame = 0; frame < 10; ++frame)
        app->RunFrame();
    ASSERT_NE(app->runtime().world().TryService<ViewRegistry>(), nullptr);
    GameContext& game = app->contexts().game;
    const auto launchers = Members(game, GameMatcher::Launcher);
    ASSERT_EQ(launchers.size(), 1u);
    EXPECT_EQ(launchers[0].dataKey().value, "launch");
    ASSERT_TRUE(launchers[0].hasTimerReady());
    EXPECT_EQ(launchers[0].timerReady().value, 0);
    EXPECT_TRUE(game.isTNT());
}

// The camp's first house and a golem building each send out a bot of the template they name, held as a copy that
// never wakes, so it is neither drawn nor steered nor counted.
TEST(BuildingTemplates, EachSpawnBuildingHoldsADormantBotOfItsTemplate) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-bot-prefab"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int frame = 0; frame < 10; ++frame)
        app->RunFrame();
    GameContext& game = app->contexts().game;
    const auto houses = Members(game, GameMatcher::AllOf({GameMatcher::BotSpawnPoint, GameMatcher::FirstBuild}));
    ASSERT_EQ(houses.size(), 1u);
    ASSERT_TRUE(houses[0].hasBotUnitPrefab());
    Bot* warrior = houses[0].botUnitPrefab().value.get();
    ASSERT_NE(dynamic_cast<BotWarrior*>(warrior), nullptr);
    EXPECT_FALSE(warrior->object().activeInHierarchy());

    auto* golemHouse = Load<GolemSpawnBuildingView>(app->runtime(), "base/bld_golem_building");
    ASSERT_NE(golemHouse, nullptr);
    GameEntity golemEntity = game.CreateEntity();
    golemHouse->Init(golemEntity);
    Bot* golem = golemEntity.botUnitPrefab().value.get();
    ASSERT_NE(dynamic_cast<BotIronGolem*>(golem), nullptr);
    EXPECT_FALSE(golem->object().activeInHierarchy());

    // No base holds a medical centre, but its view reads the same setting.
    auto& centre = app->runtime().world().CreateObject("MedicalCentre").AddBehaviour<MedicalCentreView>();
    centre.botPrefab = app->runtime().resources().FindTemplate("units/bot_warrior");
    GameEntity centreEntity = game.CreateEntity();
    centre.Init(centreEntity);
    EXPECT_NE(dynamic_cast<BotWarrior*>(centreEntity.botUnitPrefab().value.get()), nullptr);
}

// The shipped armoury hands its own upgrade zone an entity: keyed so that silver paid towards a step survives a
// restart, naming the armoury as the building it raises, with a price and a hero level for each step.
TEST(BuildingTemplates, TheArmouryKeysItsOwnUpgradeZone) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-armoury-zone"), {}, "Main");
    ASSERT_TRUE(app);
    auto* armoury = Load<ArmouryView>(app->runtime(), "base/bld_armoury");
    ASSERT_NE(armoury, nullptr);
    auto* zone = dynamic_cast<UpgradeZoneView*>(armoury->upgradeZoneView.get());
    ASSERT_NE(zone, nullptr);
    GameEntity entity = app->contexts().game.CreateEntity();
    armoury->Init(entity);
    GameEntity z = zone->gameEntity();
    EXPECT_EQ(z.dataKey().value, "ArmoryUpgrade");
    EXPECT_TRUE(z.systemTriggerLoadData());
    EXPECT_EQ(z.hashCodeBuildingToUpgrade().value, entity.hashCode().value);
    EXPECT_EQ(z.upgradeMaxLevel().value, armoury->buildUpgradeMaxLevel);
    EXPECT_GE(static_cast<int>(zone->upgradePrice.size()), armoury->buildUpgradeMaxLevel);
    EXPECT_GE(static_cast<int>(zone->playerLevelForActive.size()), armoury->buildUpgradeMaxLevel);
    EXPECT_GT(static_cast<int>(armoury->weaponBoxColors.size()), armoury->buildUpgradeMaxLevel)
        << "a box colour for every level the armoury reaches";
}

// The shipped armoury's count of the silver in its store belongs to the smithy: a site still for sale shows its
// price alone, not the stock of a smithy that is not there, which floated over the ground beside the price.
TEST(BuildingTemplates, TheArmourysStockCountShowsWithItsSmithyOnly) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-armoury-count"), {}, "Main");
    ASSERT_TRUE(app);
    auto* armoury = Load<ArmouryView>(app->runtime(), "base/bld_armoury");
    ASSERT_NE(armoury, nullptr);
    ASSERT_TRUE(armoury->currentArmouryResource && armoury->notPurchasedGO);
    GameEntity entity = app->contexts().game.CreateEntity();
    armoury->Init(entity);
    app->RunFrame();
    const engine::SceneObject& count = armoury->currentArmouryResource->object();
    ASSERT_TRUE(armoury->notPurchasedGO->activeInHierarchy()) << "the site shows while the armoury is for sale";
    EXPECT_FALSE(count.activeInHierarchy()) << "the stock count shows over the site";
    entity.ReplaceBuildPurchased(true);
    armoury->OnBuildPurchased(entity, true);
    EXPECT_TRUE(count.activeInHierarchy()) << "the stock count comes with the smithy";
}

// In the shipped armoury's forging cycle the ingot heats up on its way through the furnace: its colour runs through
// the gradient from its first key towards its last instead of jumping to one glow.
TEST(BuildingTemplates, TheArmourysIngotGlowsThroughItsGradient) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("bld-armoury-ingot"), {}, "Main");
    ASSERT_TRUE(app);
    auto* armoury = Load<ArmouryView>(app->runtime(), "base/bld_armoury");
    ASSERT_NE(armoury, nullptr);
    ASSERT_GE(armoury->gradient.keys().size(), 2u);
    GameEntity entity = app->contexts().game.CreateEntity();
    armoury->Init(entity);
    entity.ReplaceCurrentQuantityResource(3);
    armoury->OnCurrentQuantityResource(entity, 3);
    engine::SceneObject* ingot = armoury->silverViews[2].get();
    ASSERT_NE(ingot, nullptr);
    armoury->OnArmouryInstantiateWeapon(entity, true);
    const float start = armoury->ingotToStart.duration;
    const float heat = 0.9f * armoury->moveIngotToEndDuration;
    std::vector<float> greens;
    engine::render::Material* material = nullptr;
    for (int frame = 0; frame < static_cast<int>((start + heat) * 60) + 2; ++frame) {
        app->RunFrame();
        auto* look = ingot->GetBehaviourInChildren<engine::render::MeshRenderer>(true);
        ASSERT_NE(look, nullptr);
        material = look->material();
        greens.push_back(material->color().g);
    }
    EXPECT_GT(material->GetFloat(GameConfig::BuffColorIntensity), 0.5f) << "red hot, it glows of itself";
    // Quenched and back in the store it is cold again, so the next one starts from plain silver.
    for (int frame = 0; frame < 10 * 60 && ingot->activeSelf(); ++frame)
        app->RunFrame();
    EXPECT_FALSE(ingot->activeSelf()) << "the forged ingot went back to the store";
    EXPECT_EQ(material->GetFloat(GameConfig::BuffColorIntensity), 0.0f) << "no glow left on a cold ingot";
    const float first = armoury->gradient.keys().front().color.g, last = armoury->gradient.keys().back().color.g;
    EXPECT_NEAR(greens.back(), last, 0.02f) << "hot at the furnace's end";
    const auto between =
        std::count_if(greens.begin(), greens.end(), [&](float g) { return g < first - 0.05f && g > last + 0.05f; });
    EXPECT_GT(between, 10) << "the glow rises over the way, frame by frame";
    EXPECT_TRUE(std::is_sorted(greens.rbegin(), greens.rend())) << "it only ever heats up on the way";
}

}  // namespace
