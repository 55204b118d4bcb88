// Zones and buildings: the hero-in-zone test, showing and releasing buildings, the coin transfer into a zone, the
// ready timers and the upgrade zones.
#include "core/common/detection_area.h"
#include "engine/ui/ui_text.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/money/money_systems.h"
#include "game/base/zones/general_systems.h"
#include "game/base/zones/spend_money_systems.h"
#include "game/base/zones/upgrade_building_systems.h"
#include "game/base/zones/upgrade_zone_view.h"
#include "money_test_support.h"

namespace money_test {
namespace {

// What the spawn point's own feature does: start a 0.1 s tick in an unbought, shown zone, and buy at the price.
class SpawnPointStandIn final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Runs when a tick is asked for and after every change of the paid amount, so each coin that
    // arrives leads to a new look at the price.
    explicit SpawnPointStandIn(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::TimerMoveCurrencyStart.Added(), GameMatcher::CurrentCurrency.Added()}),
          game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isBotSpawnPoint(); }
    void Execute(GameEntities zones) override {
        for (GameEntity zone : zones) {
            if (zone.buildPurchased().value)
                continue;
            // The price is checked before a tick is started, so a zone that has just been paid in
            // full takes no further coin.
            if (zone.currentCurrency().value >= zone.buildPrice().value) {
                zone.ReplaceBuildPurchased(true);
                zone.isBuildPurchase(true);
                continue;
            }
            if (!zone.buildHide().value && zone.isPlayerInsideDetectionArea())
                for (GameEntity hero : Members(game_, GameMatcher::Player))
                    if (!hero.hasTimerMoveCurrency())
                        hero.AddTimerMoveCurrency(0.1f);
        }
    }
    GameContext& game_;
};

class ZonesTest : public MoneyTest {
protected:
    void Boot() {
        systems.Add<SpawnPointStandIn>(contexts.game);
        systems.Add<SpendMoneySystems>(contexts, clock);
        systems.Add<UpgradeBuildingSystems>(contexts);
        systems.Add<GeneralSystems>(contexts, clock);
        systems.Add<MoneySystems>(contexts, world, MoneySettings{});
        systems.Initialize();
    }
    void Step() { Frame(systems); }

    // A spawn point at (0, 0, 10) with a 4 x 4 zone, and an upgrade zone beside it when prices are given.
    GameEntity MakeSpawnPoint(int price, bool hidden, std::vector<int> upgradePrices = {}) {
        engine::SceneObject& object = world.CreateObject("SpawnPoint");
        object.transform().SetPosition({0, 0, 10});
        engine::SceneObject& marker = world.CreateObject("Zone", &object.transform());
        // A size of 4 x 4 reaches 2 to each side, so the zone covers x from -2 to 2 and z from 8
        // to 12 in the world.
        marker.AddBehaviour<DetectionArea>().size = {4, 1, 4};
        auto& view = object.AddBehaviour<BotSpawnPointView>();
        if (!upgradePrices.empty()) {
            engine::SceneObject& zoneObject = world.CreateObject("Upgrade", &object.transform());
            // Six to the side puts the upgrade zone's centre at (6, 0, 10). With a size of 2 it
            // covers x from 5 to 7, clear of the building's own zone, so the hero is never in
            // both.
            zoneObject.transform().SetLocalPosition({6, 0, 0});
            auto& zone = zoneObject.AddBehaviour<UpgradeZoneView>();
            zone.upgradePrice = upgradePrices;
            // Every step asks for player level 1, which the profile has from the start, so the
            // level never holds an upgrade back.
            zone.playerLevelForActive = std::vector<int>(upgradePrices.size(), 1);
            zone.detectionArea = &zoneObject.AddBehaviour<DetectionArea>();
            zone.detectionArea->size = {2, 1, 2};
            view.upgradeZones.emplace_back(&zone);
        }
        view.currentStateText = &world.CreateObject("Price", &object.transform()).AddBehaviour<engine::UiText>();
        view.price = price;
        view.targetPlayerLevelForActiveBuild = 1;
        view.buildHide = hidden;
        // There is one level for each price, so paying the last price reaches the top level.
        view.buildUpgradMaxLevel = static_cast<int>(upgradePrices.size());
        GameEntity building = contexts.game.CreateEntity();
        building.AddUnitSpawnBuildIndex(0);
        // Init comes last, when price, text, zones and levels are all set on the view that it ties
        // to the entity.
        view.Init(building);
        return building;
    }

    GameEntity UpgradeZone() { return FirstMember(contexts.game, GameMatcher::BuildUpgradeZone); }

    engine::ecs::Systems systems;
};

// One row: where the hero is in the second frame and whether it stands still, whether it was
// inside before, and whether it should be inside afterwards.
struct PresenceCase {
    const char* name;
    engine::Vec3 at;
    bool stopped;
    bool wasInside;
    bool inside;
};

class ZonePresenceTest : public ZonesTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(ZonePresenceTest, TheHeroEntersOnlyStandingStillAndLeavesAtTheEdge) {
    const PresenceCase& c = GetParam();
    Boot();
    GameEntity zone = contexts.game.CreateEntity();
    zone.AddBounds({{0, 0, 0}, {2, 1, 2}});
    MakeHero({0, 0, 0});
    // The hero starts at the centre and stands still only if the row wants it inside. Since
    // walking does not enter, this gives both starting states from the same place.
    MoveHero({0, 0, 0}, c.wasInside);
    Step();
    ASSERT_EQ(zone.isPlayerInsideDetectionArea(), c.wasInside);
    MoveHero(c.at, c.stopped);
    Step();
    EXPECT_EQ(zone.isPlayerInsideDetectionArea(), c.inside);
}

// The zone reaches 2 to each side. A hero already inside stays in while walking at x = 1.5 and is
// out at x = 2.5. At exactly 2 it is out even when standing still, so the test is strict. Height
// is ignored: y = 30 counts although the zone reaches only 1 upwards.
INSTANTIATE_TEST_SUITE_P(Cases, ZonePresenceTest,
                         ::testing::Values(PresenceCase{"walkingThroughDoesNotEnter", {1, 0, 1}, false, false, false},
                                           PresenceCase{"stoppingInsideEnters", {1, 0, 1}, true, false, true},
                                           PresenceCase{"walkingOnInsideStays", {1.5f, 0, -1}, false, true, true},
                                           PresenceCase{"steppingOutLeaves", {2.5f, 0, 0}, false, true, false},
                                           PresenceCase{"theEdgeIsOutside", {2, 0, 0}, true, true, false},
                                           PresenceCase{"highAboveCountsAsInside", {0, 30, 0}, true, false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ZonesTest, AHiddenBuildingCannotBeEnteredUntilItIsShown) {
    Boot();
    GameEntity building = MakeSpawnPoint(10, true);
    MakeHero({0, 0, 10});
    // The level keeps its value of 1; replacing it still counts as a change, which sets off the
    // check that makes the building active.
    profile.ReplaceUserDataPlayerLevel(1);
    Step();
    Step();
    EXPECT_TRUE(building.active().value);
    EXPECT_FALSE(building.setActive().value);
    // An active but hidden building has empty bounds, and that is what keeps the hero out although
    // it stands right on the spot.
    EXPECT_EQ(building.bounds().value, engine::Bounds{});
    EXPECT_FALSE(building.isPlayerInsideDetectionArea());
    // Only the hide flag changes. The hero has not moved, so getting its bounds back must be
    // enough for it to enter.
    building.ReplaceBuildHide(false);
    Step();
    Step();
    EXPECT_EQ(building.bounds().value.extents, engine::Vec3(2, 0.5f, 2));
    EXPECT_TRUE(building.isPlayerInsideDetectionArea());
}

TEST_F(ZonesTest, StandingInANewBuildingPaysOneSilverATickUntilItIsBought) {
    Boot();
    GameEntity building = MakeSpawnPoint(10, false);
    profile.ReplaceUserDataPlayerLevel(1);
    MakeHero({-6, 0, 10});
    profile.ReplaceUserDataSilver(10);
    profile.isUpdateMoneyStackOnBackOfPlayer(true);
    Run(systems, 0.2f);
    ASSERT_EQ(Coins({GameMatcher::StackedMoney}).size(), 10u);

    // Walking through the zone pays nothing.
    for (float x = -6; x <= 6; x += 0.05f) {
        // At 0.05 a frame the hero spends about 80 frames between the zone's edges, long enough
        // for a wrongly started tick to show.
        MoveHero({x, 0, 10}, false);
        Step();
    }
    EXPECT_EQ(profile.userDataSilver().value, 10);
    EXPECT_EQ(building.currentCurrency().value, 0);

    MoveHero({0, 0, 10}, true);
    Run(systems, 0.2f);
    // At 0.1 s a tick, 0.2 s pays one or two coins depending on the frame in which the first tick
    // starts, so the checks allow both and compare the wallet and the price text with the amount
    // really paid.
    EXPECT_GE(building.currentCurrency().value, 1);
    EXPECT_LE(building.currentCurrency().value, 2);
    EXPECT_EQ(profile.userDataSilver().value, 10 - building.currentCurrency().value) << "one coin a tick";
    const auto* price = building.transform().value->object().GetBehaviourInChildren<engine::UiText>();
    EXPECT_EQ(price->text, std::to_string(10 - building.currentCurrency().value)) << "the zone shows what is missing";
    Run(systems, 2.0f);
    EXPECT_EQ(building.currentCurrency().value, 10);
    EXPECT_EQ(profile.userDataSilver().value, 0);
    EXPECT_TRUE(building.buildPurchased().value);
    // The last coins are still in flight when the price is reached; the extra half second lets
    // them land before all money is counted.
    Run(systems, 0.5f);
    EXPECT_EQ(Coins({}).size(), 0u) << "every spent coin flew into the building and vanished";
}

TEST_F(ZonesTest, ACoinPickedUpInsideAnOccupiedZoneIsNotCountedAsPaid) {
    Boot();
    GameEntity building = MakeSpawnPoint(10, false);
    profile.ReplaceUserDataPlayerLevel(1);
    MakeHero({0, 0, 10});
    Run(systems, 0.3f);  // no silver: the first tick is refused
    ASSERT_TRUE(building.isPlayerInsideDetectionArea());
    GameEntity r = contexts.game.CreateEntity();
    r.isRequestMoney(true);
    r.isSilver(true);
    // The coin lies 0.5 from the hero, within its collecting radius of 1.5, so it is picked up
    // without a move that would leave the zone.
    r.AddPosition({0.5f, 0, 10});
    Run(systems, 0.3f);
    // The coin goes to the wallet only. Its arrival must not be taken for a coin delivered to the
    // building.
    EXPECT_EQ(profile.userDataSilver().value, 1);
    EXPECT_EQ(building.currentCurrency().value, 0);
}

TEST_F(ZonesTest, ReleasingHeldBackBuildingsWaitsForTheFirstCreatedFirstBuilding) {
    Boot();
    // Makes a bare building without a view, inactive so that the test can tell being released from
    // being shown.
    auto make = [this](bool first, bool hidden) {
        GameEntity b = contexts.game.CreateEntity();
        b.isBuild(true);
        b.isFirstBuild(first);
        b.AddBuildHide(hidden);
        b.AddBuildPurchased(false);
        b.AddActive(false);
        return b;
    };
    // The order of creation matters: firstA is unbought and comes before the bought firstB, so it
    // is the one that blocks the release.
    GameEntity firstA = make(true, false);
    GameEntity firstB = make(true, false);
    GameEntity held = make(false, true);
    firstB.ReplaceBuildPurchased(true);
    profile.ReplaceUserDataPlayerLevel(2);
    Step();
    EXPECT_TRUE(held.buildHide().value) << "the walk stops at the first-created, unbought one";
    firstA.ReplaceBuildPurchased(true);
    Step();
    EXPECT_TRUE(held.buildHide().value) << "all bought, but the held-back one is not active";
    profile.ReplaceUserDataPlayerLevel(3);
    Step();
    // The release clears the hide flag alone; the building is still inactive and so stays unseen.
    EXPECT_FALSE(held.buildHide().value) << "a level change releases it, active or not";
    EXPECT_FALSE(held.setActive().value);
}

TEST_F(ZonesTest, ReadyTimersStepOnceAFrameAndCarryALongFrameOver) {
    Boot();
    contexts.game.currentGameEntity().isGameStarted(true);
    GameEntity launcher = contexts.game.CreateEntity();
    launcher.AddTimerReady(10);
    launcher.AddBuildHide(false);
    // The long frame is run by hand because Step uses the fixed frame length. 3.5 s takes one
    // step, from 10 to 9, and leaves 2.5 s. The next two frames take one second each, down to 7,
    // and the remaining half second is too little for another step.
    clock.BeginFrame(3.5f);
    systems.Execute();
    systems.Cleanup();
    EXPECT_EQ(launcher.timerReady().value, 9);
    Step();
    Step();
    EXPECT_EQ(launcher.timerReady().value, 7);
    Step();
    EXPECT_EQ(launcher.timerReady().value, 7);
}

// Each raising of the change flag flips the building's state once: unwrapped goes to false in the
// first frame and back to true in the second.
TEST_F(ZonesTest, PackingTwiceLeavesABuildingAsItWas) {
    Boot();
    GameEntity building = MakeSpawnPoint(10, false);
    building.isChangeState(true);
    Step();
    EXPECT_FALSE(building.unwrap().value);
    building.isChangeState(true);
    Step();
    EXPECT_TRUE(building.unwrap().value);
}

TEST_F(ZonesTest, EachPaidStepRaisesTheUpgradeLevelAndTheTopLevelClosesTheZone) {
    Boot();
    GameEntity building = MakeSpawnPoint(1, false, {5, 8});
    building.ReplaceBuildPurchased(true);
    MakeHero({6, 0, 10});
    // 13 silver is exactly the two steps together, 5 + 8, so an empty wallet at the end shows that
    // nothing was paid twice. The building's own price of 1 is not paid, as it is marked bought
    // directly.
    profile.ReplaceUserDataSilver(13);
    profile.isUpdateMoneyStackOnBackOfPlayer(true);
    Step();
    Step();
    GameEntity zone = UpgradeZone();
    ASSERT_TRUE(zone.availableUpgrade().value);
    Run(systems, 2.0f);
    // Two seconds would be time for more than five coins, so a level of exactly 1 also shows that
    // paying stopped at the step.
    EXPECT_EQ(building.buildUpgradeLevel().value, 1);
    EXPECT_EQ(zone.upgradePrice().value, 8);
    // A paid step ends the tick; the next step starts when the hero comes back into the zone.
    MoveHero({0, 0, 0}, false);
    Step();
    MoveHero({6, 0, 10}, true);
    Run(systems, 3.0f);
    EXPECT_EQ(building.buildUpgradeLevel().value, 2);
    // Level 2 equals the number of prices. The zone then stops offering and its bounds are
    // emptied, so the hero standing there is no longer inside.
    EXPECT_TRUE(building.buildMaxLevel().value);
    EXPECT_FALSE(zone.availableUpgrade().value);
    EXPECT_EQ(zone.bounds().value, engine::Bounds{});
    EXPECT_EQ(profile.userDataSilver().value, 0);
}

TEST_F(ZonesTest, AnUpgradedBuildingStillOffersItsNextStepAfterARestart) {
    Boot();
    // Three prices leave a step open after level 1, so the zone must still offer one after
    // loading.
    GameEntity building = MakeSpawnPoint(1, false, {5, 8, 12});
    Step();
    GameEntity zone = UpgradeZone();
    EXPECT_EQ(zone.dataKey().value, "BotUpgrade_0");
    // The stored records come back: the building bought at level 1, two silver paid towards the next step.
    building.ReplaceBuildPurchased(true);
    building.ReplaceBuildUpgradeLevel(1);
    building.systemTriggerLoadingDataSuccessful(true);
    zone.ReplaceCurrentCurrency(2);
    zone.systemTriggerLoadingDataSuccessful(true);
    Step();
    Step();
    EXPECT_EQ(zone.upgradeCurrentLevel().value, 1);
    // Level 1 means that the first price, 5, is behind it and the next one, 8, is due. The two
    // silver already paid must survive the level being taken over from the building.
    EXPECT_EQ(zone.upgradePrice().value, 8);
    EXPECT_EQ(zone.currentCurrency().value, 2);
    EXPECT_TRUE(zone.availableUpgrade().value);
}

}  // namespace
}  // namespace money_test

namespace money_test {
namespace {

TEST_F(ZonesTest, TheUnlistedLightingRuleTellsWhetherTheWalletCoversTheRestOfAPrice) {
    // Boot does not add this system, so it is added here, before Boot initializes the whole list.
    systems.Add(MakeCheckLightingBuildingReactiveSystem(contexts.game));
    Boot();
    GameEntity building = MakeSpawnPoint(10, false);
    building.ReplaceCurrentCurrency(3);
    // Of the price of 10, 3 are paid and 7 are missing. A wallet of exactly 7 covers the rest and
    // 6 does not, which pins the limit on both sides.
    profile.ReplaceUserDataSilver(7);
    Step();
    EXPECT_TRUE(building.currencyAvailable().value);
    profile.ReplaceUserDataSilver(6);
    Step();
    EXPECT_FALSE(building.currencyAvailable().value);
}

}  // namespace
}  // namespace money_test
