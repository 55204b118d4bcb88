// Setting up the base: the registry's data keys and priorities, its lock boards, the front border and the start
// attack pad.
#include "core/common/detection_area.h"
#include "engine/ui/ui_text.h"
#include "game/base/base_systems.h"
#include "game/base/base_view.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/buildings/building_registry_view.h"
#include "game/base/front_border.h"
#include "game/base/zones/start_attack_point_view.h"
#include "game/base/zones/upgrade_zone_view.h"
#include "money_test_support.h"

namespace money_test {
namespace {

// Builds a small base scene by hand and checks what the base systems make of it at start-up and
// over a few frames. The constructor hangs the registry, the border and the pad under one base
// object and links their views to the base view, but starts nothing. A test first fills the
// registry's lists through AddSpawnPoint and AddBoard, then calls Boot, and from then on reads the
// entities behind the views. Later steps write a flag on an entity, run a frame and look at the
// scene object or at another flag.
class BaseSetupTest : public MoneyTest {
protected:
    BaseSetupTest() {
        engine::SceneObject& base = world.CreateObject("Base");
        baseView = &base.AddBehaviour<BaseView>();
        registry = &world.CreateObject("Registry", &base.transform()).AddBehaviour<BotLogicAreaView>();
        baseView->botLogicAreaView = registry;
        engine::SceneObject& border = world.CreateObject("Border", &base.transform());
        // The z of 2.5 comes back as the border line's value in the first test, while x and y are
        // zero, so a line read from a wrong axis would show.
        border.transform().SetPosition({0, 0, 2.5f});
        baseView->frontBorder = &border.AddBehaviour<FrontBorder>();
        engine::SceneObject& pad = world.CreateObject("Pad", &base.transform());
        padView = &pad.AddBehaviour<StartAttackPointView>();
        // The detection area sits on the pad's own object and is linked by hand, as no scene
        // loader fills the field here.
        padView->detectionArea = &pad.AddBehaviour<DetectionArea>();
        baseView->startAttackPointView = padView;
    }

    // Appends the building to the registry, so the order of the calls decides its data key: the
    // first call gives botSpawn_0, the second botSpawn_1. With zones at 0 the building gets an
    // empty zone list.
    BotSpawnPointView& AddSpawnPoint(const char* name, int zones) {
        engine::SceneObject& object = world.CreateObject(name, &registry->transform());
        auto& view = object.AddBehaviour<BotSpawnPointView>();
        // The building asks for level 1 and its zones for level 2, so the text on a board tells
        // which of the two levels it was given.
        view.targetPlayerLevelForActiveBuild = 1;
        for (int i = 0; i < zones; ++i) {
            auto& zone = world.CreateObject("Upgrade", &object.transform()).AddBehaviour<UpgradeZoneView>();
            zone.upgradePrice = {5};
            zone.playerLevelForActive = {2};
            view.upgradeZones.emplace_back(&zone);
        }
        registry->botSpawnPointViews.emplace_back(&view);
        return view;
    }

    // Makes a board with its text on a child object, which is why the tests look the text up
    // through the children. The board is not yet known to the registry: the caller must append it
    // to the list for buildings or to the one for zones before Boot.
    engine::SceneObject& AddBoard() {
        engine::SceneObject& board = world.CreateObject("Board");
        world.CreateObject("Text", &board.transform()).AddBehaviour<engine::UiText>();
        // A board starts switched off, so finding it on proves that the systems did it, and
        // finding it off proves that they left it alone.
        board.SetActive(false);
        return board;
    }

    // To be called once, after the lists are filled. Initialize alone must produce the keys,
    // priorities and border line, as the first test reads them without running a frame.
    void Boot() {
        systems.Add<BaseSystems>(contexts, world);
        systems.Initialize();
    }

    // Takes the views' common base type, so one helper serves the base, the registry, the
    // buildings and the pad.
    GameEntity EntityOf(MonoBehAdvGame& view) { return view.gameEntity(); }

    BaseView* baseView = nullptr;
    BotLogicAreaView* registry = nullptr;
    StartAttackPointView* padView = nullptr;
    engine::ecs::Systems systems;
};

TEST_F(BaseSetupTest, DataKeysAndPrioritiesFollowTheRegistrysLists) {
    BotSpawnPointView& first = AddSpawnPoint("First", 2);
    BotSpawnPointView& second = AddSpawnPoint("Second", 0);
    // Just the second building gets a priority, and the entry names the view itself rather than
    // its place in the list. The first must then end up with no priority component, not with one
    // of zero.
    registry->botSpawnPointPriority.push_back({7, engine::Ref<MonoBehAdvGame>(&second)});
    Boot();
    EXPECT_EQ(EntityOf(first).dataKey().value, "botSpawn_0");
    EXPECT_EQ(EntityOf(second).dataKey().value, "botSpawn_1");
    EXPECT_TRUE(EntityOf(first).systemTriggerLoadData());
    EXPECT_FALSE(EntityOf(first).hasBuildPriority());
    EXPECT_EQ(EntityOf(second).buildPriority().value, 7);
    // The second building was made with no zones, so both zones found here belong to the first,
    // and comparing each with the first building's hash code is enough.
    const auto zones = Members(contexts.game, GameMatcher::BuildUpgradeZone);
    ASSERT_EQ(zones.size(), 2u);
    for (GameEntity zone : zones) {
        EXPECT_EQ(zone.dataKey().value, "BotUpgrade_0") << "a building's zones share its key";
        EXPECT_EQ(zone.hashCodeBuildingToUpgrade().value, EntityOf(first).hashCode().value);
    }
    EXPECT_TRUE(EntityOf(*baseView).isBase());
    EXPECT_TRUE(EntityOf(*registry).isBotLogicArea());
    GameEntity border = FirstMember(contexts.game, GameMatcher::FrontBorder);
    EXPECT_FLOAT_EQ(border.frontBorderLine().value, 2.5f);
}

TEST_F(BaseSetupTest, ABoardShowsTheLevelNeededButStaysAsItIsWhileItsZoneIsOpen) {
    AddSpawnPoint("First", 1);
    engine::SceneObject& spawnBoard = AddBoard();
    engine::SceneObject& zoneBoard = AddBoard();
    registry->futureStateForBotSpawnPoints.emplace_back(&spawnBoard);
    registry->futureStateForUpgradeZonePoints.emplace_back(&zoneBoard);
    Boot();
    // One building with one zone was added, so taking the first member of a group cannot pick the
    // wrong entity.
    GameEntity building = FirstMember(contexts.game, GameMatcher::BotSpawnPoint);
    building.ReplaceBotSpawnPointLockShow(true);
    Frame(systems);
    EXPECT_TRUE(spawnBoard.activeSelf());
    EXPECT_EQ(spawnBoard.GetBehaviourInChildren<engine::UiText>(true)->text, "1");
    building.ReplaceBotSpawnPointLockShow(false);
    Frame(systems);
    EXPECT_FALSE(spawnBoard.activeSelf());

    GameEntity zone = FirstMember(contexts.game, GameMatcher::BuildUpgradeZone);
    zone.AddIndex(0);
    // Both values are written before the frame runs, so the lock request is handled while the zone
    // is already open.
    zone.ReplaceAvailableUpgrade(true);
    zone.ReplaceUpgradeZoneLockShow(true);
    Frame(systems);
    EXPECT_FALSE(zoneBoard.activeSelf()) << "an open zone's board is left alone";
    zone.ReplaceAvailableUpgrade(false);
    // The lock value is written again although it is already true, so that the request is made
    // anew after the zone has closed.
    zone.ReplaceUpgradeZoneLockShow(true);
    Frame(systems);
    EXPECT_TRUE(zoneBoard.activeSelf());
    EXPECT_EQ(zoneBoard.GetBehaviourInChildren<engine::UiText>(true)->text, "2");
}

TEST_F(BaseSetupTest, TheRegistryIsSwitchedOffForABonusLevel) {
    Boot();
    // True switches the registry's object off and false switches it on again. The entity has to
    // outlive the switched-off object, because the second write goes through it.
    EntityOf(*registry).ReplaceBotLogicAreaSetOffOnBonusLvL(true);
    Frame(systems);
    EXPECT_FALSE(registry->object().activeSelf());
    EntityOf(*registry).ReplaceBotLogicAreaSetOffOnBonusLvL(false);
    Frame(systems);
    EXPECT_TRUE(registry->object().activeSelf());
}

TEST_F(BaseSetupTest, ThePadSignalsArrivalAndDepartureForOneFrame) {
    Boot();
    GameEntity pad = EntityOf(*padView);
    // The pad's detection flag is set directly, so no hero or physics is needed.
    pad.isPlayerInsideDetectionArea(true);
    // Execute and Finish are called apart here: the signal is raised in the first and cleared in
    // the second, so after a whole frame there would be nothing left to see.
    Execute(systems);
    EXPECT_TRUE(pad.isPlayerInsideStartAttackPoint());
    EXPECT_FALSE(pad.isPlayerLeftStartAttackPoint());
    Finish(systems);
    EXPECT_FALSE(pad.isPlayerInsideStartAttackPoint());
    // The first bot appears while the hero still waits there.
    contexts.game.CreateEntity().isFirstBotCreated(true);
    Execute(systems);
    // The detection flag has not changed since the first arrival, so this second signal comes from
    // the new bot and not from the hero stepping on the pad.
    EXPECT_TRUE(pad.isPlayerInsideStartAttackPoint());
    Finish(systems);
    pad.isPlayerInsideDetectionArea(false);
    Execute(systems);
    EXPECT_TRUE(pad.isPlayerLeftStartAttackPoint());
    Finish(systems);
}

// One row of the table: the wait points to create and the answer expected. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct BusyCase {
    const char* name;
    std::vector<std::pair<bool, bool>> points;  // hidden, taken
    bool busy;
};

// Adds the parameter through WithParamInterface, since the base class is already a test fixture
// and TestWithParam would bring in a second one.
class AllPointsBusyTest : public BaseSetupTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(AllPointsBusyTest, ThePadIsBusyWhenEveryOpenWaitPointIsTaken) {
    Boot();
    for (auto [hidden, taken] : GetParam().points) {
        GameEntity point = contexts.game.CreateEntity();
        point.isBotWaitPoint(true);
        point.AddBotWaitPointHide(hidden);
        // The component holds the opposite of the table's second value: a point given as {false,
        // true} is open and taken, so it gets hide false and empty false.
        point.AddBotWaitPointPositionEmpty(!taken);
    }
    Frame(systems);
    EXPECT_EQ(EntityOf(*padView).aLLPointBusy().value, GetParam().busy);
}

// Hidden points are left out on both sides of the question. In the third case one open point is
// taken and the free one is hidden, which makes the pad busy; in the last no open point remains,
// and that counts as not busy although none is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllPointsBusyTest,
    ::testing::Values(BusyCase{"twoOfThreeTaken", {{false, true}, {false, true}, {false, false}}, false},
                      BusyCase{"allThreeTaken", {{false, true}, {false, true}, {false, true}}, true},
                      BusyCase{"hiddenFreePointsDoNotCount", {{false, true}, {true, false}}, true},
                      BusyCase{"allHidden", {{true, false}, {true, false}}, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace money_test
