// The building kinds the base does not run, registered here by hand: the convertor turns paid gold into silver
// coins, the air field asks for a launch, the medical centre is bought like any building, and the storage shows its
// count and stays hidden.
#include "engine/ecs/members.h"
#include "engine/ui/ui_text.h"
#include "game/base/air_field/air_field_systems.h"
#include "game/base/armoury/armoury_systems.h"
#include "game/base/bot_wait_area/bot_wait_area_systems.h"
#include "game/base/buildings/buildings_test_support.h"
#include "game/base/convertor/convertor_systems.h"
#include "game/base/elytra/elytra_wings_systems.h"
#include "game/base/launcher/launcher_systems.h"
#include "game/base/medical/medical_centre_systems.h"
#include "game/base/storage/storage_chest_systems.h"
#include "game/base/storage/storage_systems.h"
#include "game/base/storage/storage_view.h"

namespace buildings_test {
namespace {

// The fixture adds no systems itself. Each test registers just the rules it checks, so nothing
// else can touch the entities.
class UnusedBuildingsTest : public BuildingsTest {
protected:
    // Counts the entities that ask for a silver coin. They are not removed in these tests, so the
    // number is a running total.
    int SilverRequests() {
        const auto requests = Members(contexts.game, GameMatcher::SilverForConvertor);
        return static_cast<int>(requests.size());
    }
};

TEST_F(UnusedBuildingsTest, PaidGoldBecomesOneSilverCoinEachOverAFewFrames) {
    systems.Add<ConvertorSystems>(contexts, world);
    // The rules that turn gold into requests are a separate feature, added beside the convertor's
    // own systems.
    AddConvertorMoneyRules(systems.Add<engine::ecs::Feature>("ConvertorMoneySystems"), contexts.game);
    GameEntity convertor = contexts.game.CreateEntity();
    convertor.isConvertor(true);
    // The convertor is set up as unavailable, yet its gold is still turned into silver.
    // Availability is checked further down, where it comes with the hero's highest level and is
    // followed by the coin tick.
    convertor.AddAvailableConvertor(false);
    convertor.AddCurrentCurrency(4);
    std::vector<int> made;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        made.push_back(SilverRequests());
    }
    // Four gold give two requests in the first frame and one in each of the next two. The fourth
    // frame adds none because the gold is used up.
    EXPECT_EQ(made, (std::vector<int>{2, 3, 4, 4}));  // requests live until something makes their coins
    EXPECT_EQ(convertor.currentCurrency().value, 0);
    profile.ReplaceUserDataMaxPlayerLevelReached(true);
    Step();
    EXPECT_TRUE(convertor.availableConvertor().value);
    convertor.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, 0.1f);
}

TEST_F(UnusedBuildingsTest, TheAirFieldAsksForALaunchAtZeroWhileEnemiesLive) {
    systems.Add<AirFieldSystems>(contexts, world);
    GameEntity field = contexts.game.CreateEntity();
    field.isAirField(true);
    field.AddTimerReady(0);
    field.isPlayerInsideDetectionArea(true);
    Execute(systems);
    // The timer is at zero and the hero is inside, so the lack of a living enemy is all that holds
    // the launch back.
    EXPECT_FALSE(field.isStartLaunch());
    Finish(systems);
    GameEntity enemy = contexts.game.CreateEntity();
    enemy.isUnit(true);
    enemy.isEnemy(true);
    enemy.isAlive(true);
    // Zero is written over zero so that the rule looks again, now with a living enemy. The request
    // is read before Finish, within the frame that made it.
    field.ReplaceTimerReady(0);
    Execute(systems);
    EXPECT_TRUE(field.isStartLaunch());
    Finish(systems);
}

TEST_F(UnusedBuildingsTest, TheMedicalCentreShowsByLevelAndIsBoughtAtItsPrice) {
    systems.Add<MedicalCentreSystems>(contexts);
    systems.Initialize();
    GameEntity centre = MakeBuilding(3, /*hidden=*/true);
    centre.isMedicalCentre(true);
    // The hero's level 2 equals the activation level, so a single step both activates the centre
    // and takes away its hiding. Paying the exact price of 3 then buys it.
    centre.ReplacePlayerLevelForActive(2);
    profile.ReplaceUserDataPlayerLevel(2);
    Step();
    EXPECT_TRUE(centre.active().value);
    EXPECT_FALSE(centre.buildHide().value);
    centre.ReplaceCurrentCurrency(3);
    Step();
    EXPECT_TRUE(centre.buildPurchased().value);
}

TEST_F(UnusedBuildingsTest, TheStorageShowsItsCountAndCapacityAndStaysHidden) {
    // The storage's feature is empty, so no rule reacts to the tick request at the end of this
    // test.
    EXPECT_EQ(StorageSystems().size(), 0u);  // nothing in play opens it
    engine::SceneObject& object = world.CreateObject("Storage");
    auto& view = object.AddBehaviour<StorageView>();
    engine::SceneObject& chest = world.CreateObject("Chest");
    chest.transform().SetParent(&object.transform(), false);
    auto& label = chest.AddBehaviour<engine::UiText>();
    auto& counter = chest.AddBehaviour<StorageCounter>();
    // The label and the counter are linked before Init, which binds the view to its entity. The
    // text then shows 0 items of a capacity of 20.
    counter.Label = &label;
    view.storageCounter = &counter;
    GameEntity storage = contexts.game.CreateEntity();
    view.Init(storage);
    Step();
    EXPECT_EQ(storage.dataKey().value, "Storage_ground");
    EXPECT_EQ(label.text, "0/20");
    // The counter sits on the chest object, so its text is kept up to date although the chest is
    // not shown.
    EXPECT_FALSE(chest.activeSelf());
    hero.isPlayer(true);
    storage.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FALSE(hero.hasTimerMoveCurrency());
}

TEST_F(UnusedBuildingsTest, AnOpenStorageTakesSilverInOneAreaAndHandsItBackInTheOther) {
    systems.Add<StorageChestSystems>(contexts);
    GameEntity storage = contexts.game.CreateEntity();
    storage.isStorage(true);
    storage.AddStorageItemCount(3);
    storage.AddStorageMaxCount(20);
    storage.AddPosition({0, 0, 0});
    // The two areas lie on either side of the storage, centred at x -2 and x 2. The hero is placed
    // at their centres, and at z 5 he is outside both.
    storage.AddInputAreaBounds(engine::Bounds{{-2, 0, 0}, {1, 1, 1}});
    storage.AddOutputAreaBounds(engine::Bounds{{2, 0, 0}, {1, 1, 1}});
    storage.isStorageChestClosed(true);
    storage.AddSetActive(true);
    hero.AddPosition({-2, 0, 0});
    Step();
    EXPECT_TRUE(storage.isPlayerInsideDetectionArea());
    EXPECT_FALSE(storage.isStorageOutputProcess());
    EXPECT_TRUE(storage.isStorageChestOpen());
    storage.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, 0.1f);
    hero.RemoveTimerMoveCurrency();
    // The hero stands outside for one step, so that arriving at the output area counts as a new
    // entry and picks the direction afresh.
    hero.ReplacePosition({0, 0, 5});
    Step();
    EXPECT_FALSE(storage.isPlayerInsideDetectionArea());
    hero.ReplacePosition({2, 0, 0});
    Step();
    EXPECT_TRUE(storage.isStorageOutputProcess());
    // One request hands out one coin: the count falls from 3 to 2 and a single silver entity
    // appears. Its x is -2.5, on the input side, although the hero stands at 2.
    storage.isGivePlayerSilver(true);
    Step();
    EXPECT_EQ(storage.storageItemCount().value, 2);
    const auto coins = Members(contexts.game, GameMatcher::StorageSilver);
    // The size is asserted first because the next line reads the first coin, which would be out of
    // range in an empty list.
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_FLOAT_EQ(coins[0].position().value.x, -2.5f);
}

TEST_F(UnusedBuildingsTest, TheSpareAvailabilityRulesFollowTheHerosLevel) {
    systems.Add<ArmouryAvailabilitySystems>(contexts);
    systems.Add<AirFieldAvailabilitySystems>(contexts);
    GameEntity armoury = MakeBuilding(5, true);
    armoury.isArmoury(true);
    armoury.ReplacePlayerLevelForActive(3);
    GameEntity field = MakeBuilding(0, true);
    field.isAirField(true);
    field.ReplacePlayerLevelForActive(2);
    // The armoury needs level 3 and the air field level 2, so level 2 is the row that tells them
    // apart. At level 3 the field is past its own level and stays active.
    for (const auto& [level, armouryOn, fieldOn] : {std::tuple{1, false, false}, {2, false, true}, {3, true, true}}) {
        profile.ReplaceUserDataPlayerLevel(level);
        Step();
        EXPECT_EQ(armoury.active().value, armouryOn) << level;
        EXPECT_EQ(armoury.buildHide().value, !armouryOn) << level;
        EXPECT_EQ(field.active().value, fieldOn) << level;
    }
}

TEST_F(UnusedBuildingsTest, TheSpareFlightRulesTrackTheBlockAndLightTheCrossAtHome) {
    systems.Add<LauncherCurveFlightSystems>(contexts);
    systems.Add<ElytraCrossHomeSystems>(contexts, clock);
    GameEntity launcher = contexts.game.CreateEntity();
    launcher.isLauncher(true);
    launcher.isLauncherFly(true);
    launcher.AddPosition({1, 2, 3});
    launcher.AddEndPoisitionLauncher({0, 0, 20});
    GameEntity cross = contexts.game.CreateEntity();
    cross.isElytraTargetCross(true);
    cross.AddStartPoint({0, 0, 10});
    // The cross is 0.4 from its start point and still counts as home, so the return needs no exact
    // match of positions.
    cross.AddPosition({0, 0, 10.4f});
    cross.AddElytraActive(false);
    cross.isElytraEndingProcess(true);
    Execute(systems);
    // The test never adds the curve move. The rule creates it during Execute, taking the start
    // from the launcher's position and the end from its target.
    EXPECT_EQ(launcher.launcherCurveMove().EndPos.z, 20.0f);
    EXPECT_EQ(launcher.launcherCurveMove().StaPos.y, 2.0f);
    EXPECT_TRUE(cross.elytraActive().value);
    Finish(systems);
}

TEST_F(UnusedBuildingsTest, TheWidgetsTapDropsAsMuchSilverAsItHoldsOnTheLastStage) {
    systems.Add<StorageChestSystems>(contexts);
    profile.AddUserDataSilver(30);
    profile.AddUserDataLastStageOfLevel(true);
    GameEntity storage = contexts.game.CreateEntity();
    storage.isStorage(true);
    storage.AddStorageItemCount(4);
    UiEntity widget = contexts.ui.CreateEntity();
    widget.isStorage(true);
    widget.AddStorageItemCount(4);
    widget.AddStorageMaxCount(20);
    widget.AddUiStorageAnimationActivate(true);
    widget.isPutSilverInUiStorage(true);
    Step();
    // The widget holds 4 of 20, so it has room for 16, and the profile's 30 silver covers that.
    // The storage in the game world is brought to the same 20, and the 16 is recorded as spent.
    EXPECT_EQ(widget.storageItemCount().value, 20);
    EXPECT_EQ(storage.storageItemCount().value, 20);
    EXPECT_EQ(profile.fastSilverSpend().value, 16);
}

TEST_F(UnusedBuildingsTest, OnABonusLevelTheUpgradeZoneShowsOnceNoEnemyIsAlive) {
    systems.Add<BonusLevelUpgradeZoneSystems>(contexts);
    GameEntity zone = contexts.game.CreateEntity();
    zone.isPlayerUpgradeZone(true);
    zone.AddSetActive(true);
    GameEntity current = contexts.game.currentGameEntity();
    current.AddAliveEnemiesCount(3);
    Step();
    // Three enemies are alive, which would hide the zone on a bonus level. Here the rule does not
    // apply and the zone keeps its state.
    EXPECT_TRUE(zone.setActive().value);  // not on a bonus level
    profile.isBonusLevelLaunch(true);
    // The bonus flag is raised before the count is written, so the step that handles the new count
    // already sees the bonus level.
    current.ReplaceAliveEnemiesCount(2);
    Step();
    EXPECT_FALSE(zone.setActive().value);
    current.ReplaceAliveEnemiesCount(0);
    Step();
    EXPECT_TRUE(zone.setActive().value);
}

}  // namespace
}  // namespace buildings_test
