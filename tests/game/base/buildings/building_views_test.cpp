// The building views on scene objects: the armoury's making sequence books a box and its silver together, and its
// ingot's heat is read from the gradient's green; the spawn building takes its zone from its detection area and
// keeps its default state; the wait area makes its points in list order and grows its plate by rows.
#include <cmath>

#include "core/common/detection_area.h"
#include "engine/ecs/members.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/base/armoury/armoury_systems.h"
#include "game/base/armoury/armoury_view.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/bot_wait_area/bot_wait_area_view.h"
#include "game/base/buildings/buildings_test_support.h"

namespace buildings_test {
namespace {

// Attaches real building views to bare scene objects and binds each one to an entity through Init,
// leaving unset the scene parts a test does not need. The armoury tests that run the making
// sequence also add the armoury systems, so that view and systems work on the same entity over
// many frames. The others call the view directly or let a frame carry a component change to it.
// Fields that Init copies to the entity have to be set before it is called.
class BuildingViewsTest : public BuildingsTest {
protected:
    template <class V>
    V& MakeView(const char* name) {
        engine::SceneObject& object = world.CreateObject(name);
        return object.AddBehaviour<V>();
    }
};

TEST_F(BuildingViewsTest, TheMakingSequenceBooksTheBoxAndItsSilverInTheSameFrame) {
    systems.Add<ArmourySystems>(contexts);
    auto& view = MakeView<ArmouryView>("Armoury");
    GameEntity armoury = contexts.game.CreateEntity();
    view.Init(armoury);
    Step();
    // Silver is what starts the sequence; four pieces leave some over after the two cycles watched
    // here.
    armoury.ReplaceCurrentQuantityResource(4);
    int cycles = 0;
    // The limit of 600 frames turns a sequence that never books into a failed count below instead
    // of an endless loop.
    for (int frame = 0; frame < 600 && cycles < 2; ++frame) {
        Step();
        const int boxes = MemberCount(contexts.game, GameMatcher::AddWeaponBoxToArmoury);
        // Compared in every frame, not just at the end, so a box booked one frame before its
        // silver fails here.
        EXPECT_EQ(boxes, MemberCount(contexts.game, GameMatcher::RemoveSilverGoFromWaitPosition)) << frame;
        cycles += boxes;
    }
    EXPECT_EQ(cycles, 2);
    // The loop stops in the frame of the last booking; these frames let the counters take it in.
    // Two cycles give 2 * 2 = 4 weapons and leave 4 - 2 = 2 silver.
    Step();
    Step();
    EXPECT_EQ(armoury.armouryCurentQuantityWeapon().value, 4);
    EXPECT_EQ(armoury.currentQuantityResource().value, 2);
}

TEST_F(BuildingViewsTest, AFactoryPausedMidCycleBooksNothing) {
    systems.Add<ArmourySystems>(contexts);
    auto& view = MakeView<ArmouryView>("Armoury");
    GameEntity armoury = contexts.game.CreateEntity();
    view.Init(armoury);
    Step();
    armoury.ReplaceCurrentQuantityResource(4);
    // Long enough for the cycle to be under way, but not to book. The silver still being 4 at the
    // end covers these frames too, which the second loop does not watch.
    for (int frame = 0; frame < 30; ++frame)
        Step();
    armoury.ReplaceArmouryInstantiateWeapon(false);
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        ASSERT_EQ(MemberCount(contexts.game, GameMatcher::AddWeaponBoxToArmoury), 0);
        ASSERT_EQ(MemberCount(contexts.game, GameMatcher::RemoveSilverGoFromWaitPosition), 0);
    }
    EXPECT_EQ(armoury.currentQuantityResource().value, 4);
}

TEST_F(BuildingViewsTest, ASpawnPointTakesItsZoneFromItsDetectionAreaAndKeepsItsDefaults) {
    auto& view = MakeView<BotSpawnPointView>("Spawn");
    view.price = 7;
    view.purchased = false;
    view.buildHide = true;
    view.transform().SetPosition({4, 0, -10});
    engine::SceneObject& zone = world.CreateObject("Zone");
    // With false the zone keeps its local position, so it sits at the view's own place and its
    // bounds are centred on x = 4. The size of 4 becomes an extent of 2, half on each side.
    zone.transform().SetParent(&view.transform(), false);
    zone.AddBehaviour<DetectionArea>().size = {4, 1, 4};
    GameEntity spawn = contexts.game.CreateEntity();
    spawn.AddUnitSpawnBuildIndex(0);
    view.Init(spawn);
    EXPECT_TRUE(spawn.isBotSpawnPoint());
    EXPECT_EQ(spawn.buildPrice().value, 7);
    EXPECT_TRUE(spawn.buildHide().value);
    EXPECT_FLOAT_EQ(spawn.bounds().value.center.x, 4.0f);
    EXPECT_FLOAT_EQ(spawn.bounds().value.extents.z, 2.0f);
    spawn.AddSetActive(false);
    Step();
    EXPECT_FLOAT_EQ(spawn.bounds().value.extents.z, 0.0f);  // a hidden building cannot be entered
    // Puts the building into a used state, bought, paid and aimed at a point, so that the request
    // below has something to undo. The purchase goes back to the view's own setting, false.
    spawn.ReplaceBuildPurchased(true);
    spawn.ReplaceCurrentCurrency(7);
    spawn.AddBotSpawnPointTargetPointForBotIndex(3);
    spawn.requestSetDefaultState(true);
    Step();
    EXPECT_FALSE(spawn.buildPurchased().value);
    EXPECT_EQ(spawn.currentCurrency().value, 0);
    EXPECT_FALSE(spawn.hasBotSpawnPointTargetPointForBotIndex());
}

TEST_F(BuildingViewsTest, TheWaitAreaNumbersItsPointsAndGrowsItsPlateByRows) {
    auto& area = MakeView<BotWaitAreaView>("WaitArea");
    for (int i = 0; i < 10; ++i) {
        auto& point = MakeView<BotWaitPositionView>("Point");
        // Five points to a row, two units apart, with later rows towards negative z: index 6 lands
        // at x = 2, z = -2.
        point.transform().SetPosition({static_cast<float>(i % 5) * 2.0f, 0.0f, -2.0f * static_cast<float>(i / 5)});
        area.botWaitPositions.emplace_back(&point);
    }
    engine::SceneObject& plate = world.CreateObject("Plate");
    plate.transform().SetLocalScale({10, 1, 2});
    area.PlaceForWaitPoint = &plate.transform();
    GameEntity e = contexts.game.CreateEntity();
    area.Init(e);
    EXPECT_TRUE(e.isBotWaitPointAreaFinishInit());
    EXPECT_EQ(e.maxBotWaitPoints().value, 10);
    // Numbers count from 0 in list order, so the seventh point has index 6. Points start hidden.
    GameEntity seventh = area.botWaitPositions[6]->gameEntity();
    EXPECT_EQ(seventh.botWaitPointIndexPoint().value, 6);
    EXPECT_TRUE(seventh.botWaitPointHide().value);
    // Five open points fill exactly one row, so the plate keeps its depth of 2.
    e.ReplaceOpenBotWaitPointCount(5);
    Step();
    EXPECT_FLOAT_EQ(plate.transform().localScale().z, 2.0f);
    // The sixth point opens a second row: the depth doubles to 4 and the centre moves back by half
    // the added length, from 0 to -1, so the front edge stays where it was.
    e.ReplaceOpenBotWaitPointCount(6);
    Step();
    EXPECT_FLOAT_EQ(plate.transform().localScale().z, 4.0f);
    EXPECT_FLOAT_EQ(plate.transform().position().z, -1.0f);
    // At five a row, 36 points would need 8 rows and 60 would need 12; both give 7, so the
    // multiplier stops there.
    EXPECT_EQ(BotWaitAreaView::RowMultiplier(36), 7);
    EXPECT_EQ(BotWaitAreaView::RowMultiplier(60), 7);
}

TEST_F(BuildingViewsTest, TheIngotsHeatIsPlacedByTheGreenAndIsZeroWhereTheGradientGivesNoMeasure) {
    auto& view = MakeView<ArmouryView>("Armoury");
    engine::SceneObject& ingot = world.CreateObject("Ingot");
    auto material = std::make_shared<engine::render::Material>("ingot");
    // The mesh is left empty because the heat is read from the renderer's material alone. The test
    // keeps its own pointer to that material to recolour it.
    ingot.AddBehaviour<engine::render::MeshRenderer>(std::shared_ptr<const engine::render::Mesh>{}, material);
    const engine::Color cold{0.5f, 0.5f, 0.5f, 1.0f}, hot{1.0f, 0.3f, 0.1f, 1.0f};
    struct Case {
        const char* name;
        std::vector<engine::GradientKey> keys;
        float green;
        float heat;
    };
    // Green falls from 0.5 cold to 0.3 hot, so 0.4 is (0.5 - 0.4) / (0.5 - 0.3) = 0.5 of the way.
    // With one key or equal ends that span is 0 and there is nothing to divide by; with green
    // rising the measure would run backwards. All three give 0.
    const Case cases[] = {
        {"cold end", {{0, cold}, {1, hot}}, 0.5f, 0.0f},    {"half way", {{0, cold}, {1, hot}}, 0.4f, 0.5f},
        {"hottest", {{0, cold}, {1, hot}}, 0.3f, 1.0f},     {"one key", {{0, hot}}, 0.3f, 0.0f},
        {"ends alike", {{0, cold}, {1, cold}}, 0.3f, 0.0f}, {"green rising", {{0, hot}, {1, cold}}, 0.4f, 0.0f},
    };
    for (const Case& c : cases) {
        view.gradient = engine::ColorGradient(c.keys);
        material->SetColor({1.0f, c.green, 0.1f, 1.0f});
        const float heat = view.IngotHeat(ingot);
        EXPECT_TRUE(std::isfinite(heat)) << c.name;
        EXPECT_NEAR(heat, c.heat, 1e-5f) << c.name;
    }
}

}  // namespace
}  // namespace buildings_test
