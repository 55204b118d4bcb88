// The camp's later buildings in the shipped game, played by touch from a returning player's save: the golem works
// are bought and their golem fights, then raised at their own upgrade zone, the armoury is bought and upgraded and a
// bot takes the better sword, and the boards over locked places show the hero level they need and lift once it is
// reached.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"
#include "game/base/bot_spawn/building_model.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/zones/upgrade_zone_view.h"
#include "game/player/view/armor_view.h"
#include "game/units/model/unit.h"
#include "root/app_test_support.h"
#include "root/driver_test_support.h"

namespace {

using engine::ecs::Matcher;

constexpr int kFramesPerSecond = 60;

engine::Vec3 ZoneCentre(GameEntity zone) {
    return zone.bounds().value.center;
}

// Runs frames until the condition holds, at most this many game seconds.
bool WaitFor(playtest::Driver& driver, const std::function<bool()>& holds, double seconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond; frame += 10) {
        if (holds())
            return true;
        driver.RunFrames(10);
    }
    return holds();
}

// Walks the hero onto a zone and stands there, as a player who waits for the coins to go in, until `done` holds
// (at most ten seconds).
bool StandIn(playtest::Driver& driver, GameEntity zone, const std::function<bool()>& done) {
    const engine::Vec3 at = ZoneCentre(zone);
    if (!driver.Do(fmt::format("steer {} 0 {} 0.4", at.x, at.z)))
        return false;
    driver.LiftFinger();
    return WaitFor(driver, done, 10);
}

// The upgrade zone that raises `building`, or a null entity.
GameEntity UpgradeZoneOf(GameContext& game, GameEntity building) {
    for (GameEntity z : Members(game, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
        if (z.hashCodeBuildingToUpgrade().value == building.hashCode().value)
            return z;
    return {};
}

// A living bot that carries the armoury's two swords of `level`, or a null entity.
GameEntity BotWithSwords(GameContext& game, int level) {
    for (GameEntity bot : Members(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Warrior, GameMatcher::Alive,
                                                            GameMatcher::WeaponLevel})))
        if (bot.isBotWithTwoSwords() && bot.weaponLevel().value == level)
            return bot;
    return {};
}

// A board under the registry's holder of lock boards, shown or not.
engine::SceneObject* Board(playtest::Driver& driver, const char* name) {
    GameEntity registry = FirstMember(driver.game()->contexts().game, GameMatcher::BotLogicArea);
    engine::SceneTransform* board = registry.transform().value->Find(std::string("LockedPlacesWrapObject/") + name);
    return board != nullptr ? &board->object() : nullptr;
}

std::string BoardText(const engine::SceneObject* board) {
    const engine::UiText* text = board->GetBehaviourInChildren<engine::UiText>(true);
    return text != nullptr ? text->text : std::string();
}

// The world box of the model on `walls`, read from its shipped file: a run that draws nothing builds no mesh.
engine::Bounds WallsBox(const engine::SceneTransform& walls) {
    const BuildingModel* model = walls.object().GetBehaviour<BuildingModel>();
    if (model == nullptr)
        return {};
    const engine::render::ModelAsset asset(
        engine::render::LoadBoxModel(app_test::ShippedAssets() / "models" / (model->model + ".model")));
    return {walls.TransformPoint(asset.bounds().center), asset.bounds().extents};
}

// How many of the sparks a building's step sends up stand clear of its model, where the camera can see them, and
// how many are in the air at all. `effect` and `model` are children of the building's object.
std::pair<int, int> SparksClearOfWalls(GameEntity building, const char* effect, const char* model) {
    const engine::SceneTransform* root = building.transform().value.get();
    const engine::SceneTransform* at = root->Find(effect);
    const engine::SceneTransform* walls = root->Find(model);
    const auto* sparks = at != nullptr ? at->object().GetBehaviour<engine::ParticleEffect>() : nullptr;
    if (sparks == nullptr || walls == nullptr)
        return {0, 0};
    const engine::Bounds box = WallsBox(*walls);
    int clear = 0;
    for (const engine::ParticleVertex& spark : sparks->vertices()) {
        const engine::Vec3 off = glm::abs(spark.position - box.center);
        clear += off.x > box.extents.x || off.y > box.extents.y || off.z > box.extents.z ? 1 : 0;
    }
    return {clear, static_cast<int>(sparks->vertices().size())};
}

// A building's step shows: a third of a second after it is paid, most of its sparks have risen clear of its walls.
::testing::AssertionResult SparksShow(playtest::Driver& driver, GameEntity building, const char* effect,
                                      const char* model) {
    driver.RunFrames(kFramesPerSecond / 3);
    const auto [clear, all] = SparksClearOfWalls(building, effect, model);
    if (all > 0 && 2 * clear > all)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << clear << " of " << all << " sparks stand clear of the walls";
}

// The materials the golem's armour pieces are drawn in, slot by slot, and how many of its pieces are shown.
struct WornArmour {
    std::vector<std::string> materials;
    int shown = 0;
};

WornArmour ArmourOf(GameEntity golem) {
    WornArmour worn;
    const Unit* view = golem.hasUnitView() ? golem.unitView().value.get() : nullptr;
    if (view == nullptr)
        return worn;
    for (const auto* slot : {&view->helmet, &view->body, &view->pents, &view->shoes})
        for (const engine::Ref<ArmorView>& piece : *slot) {
            if (!piece || !piece->meshRenderer)
                continue;
            const engine::render::Material* drawn = piece->meshRenderer->drawnMaterial();
            worn.materials.push_back(drawn != nullptr ? drawn->name() : std::string());
            worn.shown += piece->object().activeInHierarchy() ? 1 : 0;
        }
    return worn;
}

playtest::RunSettings WithoutAdverts() {
    playtest::RunSettings settings;
    settings.adverts = "none";
    return settings;
}

// Each scenario plays the shipped game, with no adverts, on a driver of its own.
class CampBuildingsScenario : public ::testing::Test {
protected:
    // Waits for the building to stand in the camp (at most five seconds), then buys it by standing in it.
    ::testing::AssertionResult Buy(GameEntity building) {
        if (!WaitFor(
                driver, [&] { return building.setActive().value; }, 5))
            return ::testing::AssertionFailure() << "the building never stood in the camp";
        if (!StandIn(driver, building, [&] { return building.buildPurchased().value; }))
            return ::testing::AssertionFailure() << "standing in it never bought it " << driver.failureText();
        return ::testing::AssertionSuccess();
    }

    // Waits for a living golem to reach its point in the wait area (at most thirty seconds) and names it.
    bool GolemAtItsPoint(GameEntity& golem) {
        GameContext& game = driver.game()->contexts().game;
        return WaitFor(
            driver,
            [&] {
                golem = FirstMember(game,
                                    GameMatcher::AllOf({GameMatcher::IronGolem, GameMatcher::Bot, GameMatcher::Alive}));
                return !golem.null() && golem.isMoveStateOnWaitPoint();
            },
            30);
    }

    // The desert's golem works bought, the hero raised to level 5 at his shrine and the works' upgrade zone open:
    // the works and their zone.
    std::pair<GameEntity, GameEntity> OpenTheWorksUpgrade() {
        driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 4, .silver = 45, .gold = 80});
        if (HasFailure())
            return {};
        GameContext& game = driver.game()->contexts().game;
        GameEntity works = FirstMember(game, GameMatcher::GolemSpawnBuilding);
        EXPECT_FALSE(works.null());
        EXPECT_TRUE(!works.null() && Buy(works));
        if (HasFailure())
            return {};
        driver.RunFrames(kFramesPerSecond);
        engine::SceneObject* worksBoard = Board(driver, "GolemHouse0UpgradeBoard");
        engine::SceneObject* houseBoard = Board(driver, "BotHouse0UpgradeBoard");
        EXPECT_NE(worksBoard, nullptr);
        EXPECT_NE(houseBoard, nullptr);
        if (HasFailure())
            return {};
        EXPECT_TRUE(worksBoard->activeInHierarchy());
        EXPECT_EQ(BoardText(worksBoard), "5");
        EXPECT_FALSE(houseBoard->activeInHierarchy()) << "the bot house's zone waits for no level";

        GameEntity heroZone = FirstMember(game, GameMatcher::PlayerUpgradeZone);
        EXPECT_TRUE(StandIn(driver, heroZone, [&] { return game.userDataEntity().userDataPlayerLevel().value == 5; }))
            << driver.failureText();
        driver.RunFrames(kFramesPerSecond);
        EXPECT_FALSE(worksBoard->activeInHierarchy());
        GameEntity zone = UpgradeZoneOf(game, works);
        EXPECT_FALSE(zone.null()) << "the works have an upgrade zone";
        EXPECT_TRUE(!zone.null() && WaitFor(
                                        driver, [&] { return zone.availableUpgrade().value; }, 5));
        if (HasFailure())
            return {};
        return {works, zone};
    }

    playtest::Driver driver{WithoutAdverts(), driver_test::BootShippedGame};
};

// The desert (row 4, level 3) opens the golem works at hero level 4: bought with 25 silver, they send out one stone
// golem that walks to the golem point of the wait area and, once the pad is tapped, goes for the enemies.
TEST_F(CampBuildingsScenario, TheGolemWorksAreBoughtAndTheirGolemWaitsAndFights) {
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 4, .silver = 25});
    GameContext& game = driver.game()->contexts().game;
    GameEntity works = FirstMember(game, GameMatcher::GolemSpawnBuilding);
    ASSERT_FALSE(works.null());
    // The spawn timer's bar belongs to the bought works: over the empty site it would be a bar of nothing.
    const auto* view = works.transform().value->object().GetBehaviour<SpawnBuildingView>();
    ASSERT_TRUE(view != nullptr && view->purchaseStateCanvas);
    ASSERT_TRUE(WaitFor(
        driver, [&] { return works.setActive().value; }, 5));
    ASSERT_GT(game.currentGameEntity().aliveEnemiesCount().value, 0);
    EXPECT_FALSE(view->purchaseStateCanvas->activeInHierarchy()) << "the site shows the spawn timer";
    ASSERT_TRUE(Buy(works)) << "the works stand in the camp once the first house is bought";
    EXPECT_TRUE(view->purchaseStateCanvas->activeInHierarchy()) << "the bought works show no spawn timer";

    GameEntity golem;
    ASSERT_TRUE(GolemAtItsPoint(golem)) << "a golem came out and reached its point";
    GameEntity point;
    for (GameEntity p : Members(game, GameMatcher::BotWaitPoint))
        if (p.botWaitPointIndexPoint().value == golem.botWaitPointIndex().value)
            point = p;
    ASSERT_FALSE(point.null());
    EXPECT_EQ(point.botWaitPointUnitType().value, UnitType::Golem);
    EXPECT_FALSE(point.botWaitPointHide().value);
    GameEntity area = FirstMember(game, GameMatcher::GolemWaitArea);
    EXPECT_TRUE(area.golemWaitAreaActive().value);

    ASSERT_TRUE(driver.Do("steer 0 0 -4 0.4")) << driver.failureText();
    driver.LiftFinger();
    driver.RunFrames(kFramesPerSecond);
    ASSERT_TRUE(driver.Do("tap AttackPad")) << driver.failureText();
    const int enemiesBefore = game.currentGameEntity().aliveEnemiesCount().value;
    bool engaged = false;
    EXPECT_TRUE(WaitFor(
        driver,
        [&] {
            engaged = engaged || (golem.isAlive() && golem.isCombatMode() && golem.hasAttackRangeTarget());
            return engaged && game.currentGameEntity().aliveEnemiesCount().value < enemiesBefore;
        },
        90))
        << "the golem marched out with the bots, came within reach of an enemy, and enemies fell";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The desert again: the armoury (15 silver) and then its first upgrade (15 more) are paid by standing in their
// zones; the upgrade is kept in the armoury's record, and a bot that takes a sword afterwards carries level 1.
TEST_F(CampBuildingsScenario, TheArmouryIsUpgradedAndALaterBotTakesTheBetterSword) {
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 4, .silver = 30});
    GameContext& game = driver.game()->contexts().game;
    GameEntity armoury = FirstMember(game, GameMatcher::Armoury);
    ASSERT_FALSE(armoury.null());
    ASSERT_TRUE(Buy(armoury));
    EXPECT_EQ(armoury.currentQuantityResource().value, 10) << "the bought armoury starts with ten silver to forge";

    GameEntity zone = UpgradeZoneOf(game, armoury);
    ASSERT_FALSE(zone.null());
    ASSERT_EQ(zone.dataKey().value, "ArmoryUpgrade");
    ASSERT_TRUE(WaitFor(
        driver, [&] { return zone.availableUpgrade().value; }, 3))
        << "the upgrade zone opens beside the bought armoury at hero level 4";
    ASSERT_TRUE(StandIn(driver, zone, [&] { return armoury.buildUpgradeLevel().value == 1; })) << driver.failureText();
    EXPECT_TRUE(SparksShow(driver, armoury, "UpgradePuff", "Smithy")) << "the step shows round the smithy";
    EXPECT_EQ(zone.upgradePrice().value, 25) << "the next step asks more";
    EXPECT_FALSE(zone.availableUpgrade().value) << "and waits for hero level 6";

    // What is paid into the zone is kept under its own record.
    driver.RunFrames(kFramesPerSecond);
    const std::string saved = app_test::ReadFile(driver.dataFolder() / "prefs.json");
    EXPECT_NE(saved.find("ArmoryUpgrade"), std::string::npos);
    EXPECT_NE(saved.find("\"armory\""), std::string::npos);

    EXPECT_TRUE(WaitFor(
        driver, [&] { return !BotWithSwords(game, 1).null(); }, 90))
        << "a bot took a sword of the upgraded armoury";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The forest's first stage (row 7, level 4) at hero level 6: the armoury bought and raised a step, a bot takes a
// sword of that level; the next step lifts the sword that bot already carries, so a standing squad gains at once.
TEST_F(CampBuildingsScenario, TheArmourysNextStepLiftsTheSwordsAlreadyCarried) {
    driver_test::StartOnRow(driver, {.row = 7, .heroLevel = 6, .silver = 55});
    GameContext& game = driver.game()->contexts().game;
    GameEntity armoury = FirstMember(game, GameMatcher::Armoury);
    ASSERT_FALSE(armoury.null());
    ASSERT_TRUE(Buy(armoury));
    GameEntity zone = UpgradeZoneOf(game, armoury);
    ASSERT_FALSE(zone.null());
    auto raiseTo = [&](int level) {
        return WaitFor(
                   driver, [&] { return zone.availableUpgrade().value; }, 3) &&
               StandIn(driver, zone, [&] { return armoury.buildUpgradeLevel().value == level; });
    };
    ASSERT_TRUE(raiseTo(1)) << driver.failureText();
    GameEntity armed;
    ASSERT_TRUE(WaitFor(
        driver,
        [&] {
            armed = BotWithSwords(game, 1);
            return !armed.null();
        },
        90))
        << "no bot took a sword of the raised armoury";
    // The hero steps out of the zone and back in, as a player does, to pay its next step.
    const engine::Vec3 away = ZoneCentre(FirstMember(game, GameMatcher::PlayerUpgradeZone));
    ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 0.4", away.x, away.z))) << driver.failureText();
    ASSERT_TRUE(raiseTo(2)) << driver.failureText();
    driver.RunFrames(kFramesPerSecond);
    ASSERT_TRUE(armed.isAlive());
    EXPECT_EQ(armed.weaponLevel().value, 3) << "one above the raised armoury's level 2";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The desert at hero level 4, one below its cap: once the golem works are bought, the board over their own upgrade
// zone says "5", and the board over the bot house's zone, which shares the zone's index, stays down. The hero's
// next level lifts the board and opens the zone; 20 silver there raise the works a step, and the tower shows.
TEST_F(CampBuildingsScenario, TheGolemWorksUpgradeHasItsOwnBoardAndRaisesTheWorks) {
    // Named apart rather than bound together: the check below captures the works, and some compilers still refuse a
    // lambda that captures a structured binding.
    const std::pair<GameEntity, GameEntity> opened = OpenTheWorksUpgrade();
    const GameEntity works = opened.first;
    const GameEntity zone = opened.second;
    if (HasFailure())
        return;
    ASSERT_TRUE(StandIn(driver, zone, [&] { return works.buildUpgradeLevel().value == 1; })) << driver.failureText();
    EXPECT_TRUE(SparksShow(driver, works, "BuildPuff", "House")) << "the step shows round the works";
    EXPECT_EQ(zone.dataKey().value, "GolemUpgrade_0");
    driver.RunFrames(kFramesPerSecond);
    const engine::SceneTransform* tower = works.transform().value->Find("Level1");
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->object().activeInHierarchy()) << "the raised works show their tower";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The golem from plain works is bare stone; once the works are raised, the golem they send out after the battle
// wears its plates, every one in the gold of its better armour, where the bare one wore none.
TEST_F(CampBuildingsScenario, TheGolemOfRaisedWorksWearsItsArmour) {
    const std::pair<GameEntity, GameEntity> opened = OpenTheWorksUpgrade();
    const GameEntity works = opened.first;
    const GameEntity zone = opened.second;
    if (HasFailure())
        return;
    GameContext& game = driver.game()->contexts().game;
    GameEntity plain;
    ASSERT_TRUE(GolemAtItsPoint(plain)) << "the plain works sent out a golem";
    EXPECT_EQ(plain.armorLevel().value, 0);
    const WornArmour bare = ArmourOf(plain);
    EXPECT_GE(bare.materials.size(), 4u) << "the golem has armour pieces to put on";
    EXPECT_EQ(bare.shown, 0) << "the plain works' golem wears no plates";

    ASSERT_TRUE(StandIn(driver, zone, [&] { return works.buildUpgradeLevel().value == 1; })) << driver.failureText();
    // The works arm the golem they send out next: the squad marches out and falls to the last bot, golem and all
    // (the fight itself is the battle's to show), which ends the battle, and the works send out another.
    ASSERT_TRUE(driver.Do("steer 0 0 -4 0.4")) << driver.failureText();
    driver.LiftFinger();
    driver.RunFrames(kFramesPerSecond);
    ASSERT_TRUE(driver.Do("tap AttackPad")) << driver.failureText();
    driver.RunFrames(2 * kFramesPerSecond);
    for (GameEntity bot : Members(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive})))
        bot.ReplaceHealth(0);
    ASSERT_TRUE(WaitFor(
        driver, [&] { return !plain.alive() || !plain.isAlive(); }, 5));
    GameEntity armed;
    ASSERT_TRUE(GolemAtItsPoint(armed)) << "the raised works sent out a new golem";
    EXPECT_EQ(armed.armorLevel().value, 1);
    const WornArmour plates = ArmourOf(armed);
    EXPECT_EQ(plates.shown, static_cast<int>(plates.materials.size())) << "every plate is worn";
    for (const std::string& material : plates.materials)
        EXPECT_TRUE(material.starts_with("armor_gold")) << material;
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The frame the works' step is paid for, its pad does not read the full price again before it goes: every drawn
// frame from the last coin on shows the pad gone or at its last count.
TEST_F(CampBuildingsScenario, ThePaidWorksPadNeverShowsItsFullPriceAgain) {
    const auto [works, zone] = OpenTheWorksUpgrade();
    if (HasFailure())
        return;
    const engine::SceneObject& pad = zone.transform().value->object();
    const UpgradeZoneView* view = pad.GetBehaviour<UpgradeZoneView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->currentCurrencyText);
    const std::string fullPrice = std::to_string(zone.upgradePrice().value);
    const engine::Vec3 at = ZoneCentre(zone);
    ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 0.4", at.x, at.z))) << driver.failureText();
    driver.LiftFinger();
    bool paid = false;
    for (int frame = 0; frame < 10 * kFramesPerSecond && (!paid || pad.activeInHierarchy()); ++frame) {
        driver.RunFrames(1);
        paid = paid || zone.upgradeCurrentLevel().value >= 1;
        if (paid && pad.activeInHierarchy() && driver.runtime()->frameShown()) {
            EXPECT_NE(view->currentCurrencyText->text, fullPrice) << "frame " << frame << " after the pad was paid";
        }
    }
    EXPECT_TRUE(paid) << "the works' step was paid";
    EXPECT_FALSE(pad.activeInHierarchy()) << "the paid pad went";
    EXPECT_EQ(works.buildUpgradeLevel().value, 1);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// On the beach (row 2, level 2) the hero stands at level 3 below the cap of 4: the golem works and the skin trader
// are one level away and their boards say "4"; the hero's level bought in the camp lifts both.
TEST_F(CampBuildingsScenario, BoardsShowTheLevelALockedPlaceNeedsAndLiftWhenItIsReached) {
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 3, .gold = 35});
    driver.RunFrames(kFramesPerSecond);
    engine::SceneObject* golemBoard = Board(driver, "GolemHouse0Board");
    engine::SceneObject* skinBoard = Board(driver, "SkinTraderBoard");
    engine::SceneObject* armouryBoard = Board(driver, "ArmouryBoard");
    ASSERT_NE(golemBoard, nullptr);
    ASSERT_NE(skinBoard, nullptr);
    ASSERT_NE(armouryBoard, nullptr);
    EXPECT_TRUE(golemBoard->activeInHierarchy());
    EXPECT_EQ(BoardText(golemBoard), "4");
    EXPECT_TRUE(skinBoard->activeInHierarchy());
    EXPECT_EQ(BoardText(skinBoard), "4");
    EXPECT_FALSE(armouryBoard->activeInHierarchy()) << "the armoury opened at level 3 and needs no board";

    GameContext& game = driver.game()->contexts().game;
    GameEntity heroZone = FirstMember(game, GameMatcher::PlayerUpgradeZone);
    ASSERT_TRUE(StandIn(driver, heroZone, [&] { return game.userDataEntity().userDataPlayerLevel().value == 4; }))
        << driver.failureText();
    driver.RunFrames(kFramesPerSecond);
    EXPECT_FALSE(golemBoard->activeInHierarchy());
    EXPECT_FALSE(skinBoard->activeInHierarchy());
    EXPECT_TRUE(FirstMember(game, GameMatcher::GolemSpawnBuilding).setActive().value) << "the works now stand there";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The hero's shrine on the beach (cap 4): below the cap its label shows the price of the next level; the level
// that reaches the cap turns the price off and shows MAX under the level's label instead.
TEST_F(CampBuildingsScenario, TheShrineShowsMaxInItsLevelLabelOnceTheCapIsReached) {
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 3, .gold = 35});
    driver.RunFrames(kFramesPerSecond);
    GameContext& game = driver.game()->contexts().game;
    GameEntity shrine = FirstMember(game, GameMatcher::PlayerUpgradeZone);
    ASSERT_FALSE(shrine.null());
    const engine::SceneTransform* label = shrine.transform().value->Find("Level");
    const engine::SceneTransform* price = shrine.transform().value->Find("Price");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(price, nullptr);
    const engine::SceneTransform* max = label->Find("Max");
    ASSERT_NE(max, nullptr) << "MAX stands inside the level's label";
    EXPECT_TRUE(price->object().activeInHierarchy());
    EXPECT_FALSE(max->object().activeInHierarchy());

    ASSERT_TRUE(StandIn(driver, shrine, [&] { return game.userDataEntity().userDataMaxPlayerLevelReached().value; }))
        << driver.failureText();
    driver.RunFrames(kFramesPerSecond);
    EXPECT_EQ(game.userDataEntity().userDataPlayerLevel().value, 4);
    EXPECT_TRUE(max->object().activeInHierarchy());
    EXPECT_EQ(BoardText(&max->object()), "MAX");
    EXPECT_FALSE(price->object().activeInHierarchy());
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
