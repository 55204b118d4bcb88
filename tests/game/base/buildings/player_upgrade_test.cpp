// The hero's upgrade zone and the gold help: prices by level, the level-up at the exact price with its joystick
// pause, the cap, and the unpaid share of the cap's upgrade gold that switches the help.
#include "engine/core/curve.h"
#include "game/base/buildings/buildings_test_support.h"
#include "game/base/gold_help/help_with_gold_systems.h"
#include "game/base/player_upgrade/player_upgrade_building_systems.h"

namespace buildings_test {
namespace {

// Each test starts at hero level 1 with an upgrade zone and one active joystick. The constructor
// runs the first frame itself, so tests begin after the first price look-up, with the price at 10
// and nothing paid.
class PlayerUpgradeTest : public BuildingsTest {
protected:
    PlayerUpgradeTest() {
        // The curve must be filled before the next line, which hands it to the systems.
        tick = engine::Curve::Linear(0.0f, 0.5f, 10.0f, 0.05f);
        systems.Add<PlayerUpgradeBuildingSystems>(contexts, clock, tick);
        // The lambda reads levelTable at each call, so a test can change the table size after the
        // systems are built. The 50 is the percentage the unpaid share is weighed against: 60 and
        // 75 switch the help on, -1 does not.
        systems.Add<HelpWithGoldForUserReactiveSystems>(
            contexts, [this] { return levelTable; }, 50.0f);
        zone.isPlayerUpgradeZone(true);
        zone.isBuild(true);
        zone.AddBuildPrice(0);
        zone.AddCurrentCurrency(0);
        // The list is indexed by the hero's level: level 1 pays 10 and level 2 pays 20.
        zone.AddPlayerUpgradeZoneNextLevelMultiplyList(std::vector<int>{0, 10, 20});
        joystick.isJoystick(true);
        joystick.AddJoystickActive(true);
        profile.ReplaceUserDataPlayerLevel(1);
        Execute(systems);
        // The load trigger of the first look-up is kept here, between Execute and Finish, because
        // that look-up happens only once and before any test body runs.
        firstLookUpLoads = zone.systemTriggerLoadData();
        Finish(systems);
    }
    int price() const { return zone.buildPrice().value; }
    bool capped() const { return profile.userDataMaxPlayerLevelReached().value; }

    engine::Curve tick;
    bool firstLookUpLoads = false;
    int levelTable = 28;
    GameEntity zone = contexts.game.CreateEntity();
    GameEntity joystick = contexts.game.CreateEntity();
};

TEST_F(PlayerUpgradeTest, ThePriceFollowsTheListThen250) {
    EXPECT_EQ(price(), 10);
    // Level 3 is the first index past the three entries, so it and level 7 cost 250. Level 0 reads
    // the first entry, which is 0.
    for (const auto& [level, expected] : {std::pair{2, 20}, {3, 250}, {7, 250}, {0, 0}}) {
        profile.ReplaceUserDataPlayerLevel(level);
        Step();
        EXPECT_EQ(price(), expected) << level;
    }
}

TEST_F(PlayerUpgradeTest, TheFirstLookUpRestoresThePaidGoldAndLaterOnesStartFromZero) {
    EXPECT_TRUE(firstLookUpLoads);
    zone.ReplaceCurrentCurrency(4);
    // Writing the game loop value makes the zone look its price up again without a level change.
    // That second look-up clears the 4 paid coins and raises no load trigger.
    profile.ReplaceUserDataGameLoop(false);
    Execute(systems);
    EXPECT_EQ(zone.currentCurrency().value, 0);
    EXPECT_FALSE(zone.systemTriggerLoadData());
    Finish(systems);
}

TEST_F(PlayerUpgradeTest, TheExactPriceRaisesTheLevelAndPausesTheJoysticksForTwoSeconds) {
    zone.ReplaceCurrentCurrency(9);
    Step();
    EXPECT_EQ(profile.userDataPlayerLevel().value, 1);
    zone.ReplaceCurrentCurrency(10);
    // The level, the level-up flag, the waiting flag and the joystick lock all come in the same
    // Execute as the last coin. The paid gold and the new price are checked only after the next
    // step.
    Execute(systems);
    EXPECT_EQ(profile.userDataPlayerLevel().value, 2);
    EXPECT_TRUE(profile.isPlayerLevelUp());
    EXPECT_TRUE(zone.isWaitingFinishedAllAnimation());
    EXPECT_FALSE(joystick.joystickActive().value);
    Finish(systems);
    Step();
    EXPECT_EQ(zone.currentCurrency().value, 0);
    EXPECT_EQ(price(), 20);
    clock.SetTimeScale(0.0f);
    // With the time scale at zero, 200 steps add nothing to the pause. If it counted frames, the
    // joysticks would be back by now.
    for (int i = 0; i < 200; ++i)
        Step();
    EXPECT_FALSE(joystick.joystickActive().value);  // frozen with the game
    clock.SetTimeScale(1.0f);
    // Two seconds at sixty steps a second are 120 steps, and the bound leaves one to spare. The
    // loop stops as soon as the joysticks return, so only the longest allowed pause is checked.
    for (int i = 0; i < 121 && !joystick.joystickActive().value; ++i)
        Step();
    EXPECT_TRUE(joystick.joystickActive().value);
}

TEST_F(PlayerUpgradeTest, TheCapClosesTheZoneUnlessTheGameLoops) {
    // The 9 is a leftover for the zone to overwrite: after the step the hero's timer holds the
    // curve's value at 1.
    hero.ReplaceTimerMoveCurrency(9.0f);
    zone.isPlayerInsideDetectionArea(true);
    zone.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, tick.Evaluate(1.0f));
    profile.ReplaceUserDataPlayerLevel(3);
    Step();
    EXPECT_TRUE(capped());
    // The old timer is removed first, so that finding none after the step proves no new one was
    // started.
    hero.RemoveTimerMoveCurrency();
    zone.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FALSE(hero.hasTimerMoveCurrency());  // no tick at the cap
    // Looping lifts the cap without any change of level, and level 9 further down stays uncapped
    // as well.
    profile.ReplaceUserDataGameLoop(true);
    Step();
    EXPECT_FALSE(capped());
    profile.ReplaceUserDataPlayerLevel(9);
    Step();
    EXPECT_FALSE(capped());
}

// The arguments are the price list, the cap, the hero's level and the gold already paid. For cap
// 4, level 2 and 5 paid, the whole cost is 10+20+30=60 and the rest is 20+30-5=45, which is 75
// percent.
TEST(UnpaidUpgradeGoldPercent, CountsLevelsPastTheListAtItsLastEntry) {
    const std::vector<int> prices{0, 10, 20, 30};
    EXPECT_FLOAT_EQ(UnpaidUpgradeGoldPercent(prices, 4, 2, 5), 75.0f);
    EXPECT_FLOAT_EQ(UnpaidUpgradeGoldPercent(prices, 4, 4, 0), 0.0f);
    EXPECT_FLOAT_EQ(UnpaidUpgradeGoldPercent(prices, 6, 6, 0), 0.0f);  // 10+20+30+30+30 both ways
    EXPECT_FLOAT_EQ(UnpaidUpgradeGoldPercent(prices, 6, 1, 0), 100.0f);
    EXPECT_FLOAT_EQ(UnpaidUpgradeGoldPercent(prices, 1, 1, 0), -1.0f);  // nothing to pay
    // The prices add up to zero, so there is no total to divide by, and -1 is returned although 7
    // was paid.
    EXPECT_FLOAT_EQ(UnpaidUpgradeGoldPercent({0, 0}, 3, 2, 7), -1.0f);
}

// The set-up repeats the first worked case of the percentage test: four prices, cap 4, level 2 and
// 5 paid, so an unhindered capture measures 75.
class GoldHelpTest : public PlayerUpgradeTest {
protected:
    GoldHelpTest() {
        zone.ReplacePlayerUpgradeZoneNextLevelMultiplyList(std::vector<int>{0, 10, 20, 30});
        profile.ReplaceUserDataMaxPlayerLevelOnGameLevel(4);
        profile.AddUserDataGameLevelStage(0);
        profile.AddUserDataGameLevelNumberAnalytic(5);
        profile.AddUserDataPercentOfLoosedGold(0.0f);
        profile.AddUserDataHelpToPlayerWithGold(false);
        profile.ReplaceUserDataGameLevelNumber(2);
        profile.ReplaceUserDataPlayerLevel(2);
        // The level change has to be handled before the gold is set, because a price look-up
        // resets the paid gold to zero and would wipe the 5.
        Step();
        zone.ReplaceCurrentCurrency(5);
        Step();
    }
    // Each call makes a new request entity, so one test can capture several times.
    void Capture() {
        contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
        Step();
    }
    bool help() const { return profile.userDataHelpToPlayerWithGold().value; }
};

TEST_F(GoldHelpTest, AFirstStageCaptureMeasuresTheUnpaidShareAndSwitchesTheHelp) {
    Capture();
    EXPECT_FLOAT_EQ(profile.userDataPercentOfLoosedGold().value, 75.0f);
    EXPECT_TRUE(help());
}

// Each capture breaks one condition and the earlier ones are put back first: a later stage, then
// the second game level, then a table of 5 against the profile's level number of 5. The share
// stays at its starting 0, so nothing was even measured.
TEST_F(GoldHelpTest, LaterStagesLowLevelsAndAPlayedThroughTableLeaveTheHelpAlone) {
    profile.ReplaceUserDataGameLevelStage(1);
    Capture();
    profile.ReplaceUserDataGameLevelStage(0);
    profile.ReplaceUserDataGameLevelNumber(1);
    Capture();
    profile.ReplaceUserDataGameLevelNumber(2);
    levelTable = 5;
    Capture();
    EXPECT_FLOAT_EQ(profile.userDataPercentOfLoosedGold().value, 0.0f);
    EXPECT_FALSE(help());
}

TEST_F(GoldHelpTest, NothingToPayKeepsTheHelpOffEvenAtAZeroThreshold) {
    // With the cap at level 1 there is no upgrade left to price, so the capture stores -1, which
    // is below the threshold.
    profile.ReplaceUserDataMaxPlayerLevelOnGameLevel(1);
    Capture();
    EXPECT_FLOAT_EQ(profile.userDataPercentOfLoosedGold().value, -1.0f);
    EXPECT_FALSE(help());
    // No capture follows this write. The help is switched by the stored share itself, so a loaded
    // value is enough.
    profile.ReplaceUserDataPercentOfLoosedGold(60.0f);  // as a stored value loading after a restart
    Step();
    EXPECT_TRUE(help());
}

}  // namespace
}  // namespace buildings_test
