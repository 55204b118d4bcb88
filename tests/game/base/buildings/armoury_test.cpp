// The armoury: bought at the exact price with silver in store, its factory switched by the store and the pile, its
// counters moved by the making sequence's requests, and the weapon claims that send every new bot on its way.
#include "game/base/armoury/armoury_systems.h"
#include "game/base/buildings/buildings_test_support.h"

namespace buildings_test {
namespace {

// Drives the armoury systems with a hand-made building entity and no view, so that counters and
// switches change only through the components a test writes. The fixture starts with an unbought
// armoury at price 3, a store of 0 out of 10 silver and a pile of 0 out of 5 weapons, and its
// closing Step lets the systems take in those first values. Tests then write a component or create
// request entities and run a frame. Where a mark has to be seen inside the frame, Execute and
// Finish are called apart with the checks between them.
class ArmouryTest : public BuildingsTest {
protected:
    ArmouryTest() {
        systems.Add<ArmourySystems>(contexts);
        armoury.isArmoury(true);
        armoury.isFirstBuild(false);
        armoury.AddArmouryPointLockShow(false);
        armoury.AddCurrentQuantityResource(0);
        armoury.AddArmouryMaxResource(10);
        armoury.AddArmouryFullResource(false);
        armoury.AddArmouryResourceEmpty(true);
        armoury.AddArmouryCurentQuantityWeapon(0);
        armoury.AddArmouryCurrentQuantityAvailableWeapon(0);
        armoury.AddArmouryMaxQuantityWeapon(5);
        armoury.AddArmouryFullWeapon(false);
        armoury.AddArmouryInstantiateWeapon(false);
        Step();
    }
    // The hash is the link to a claim: a claim carries only this number, and the systems find the
    // bot by it.
    GameEntity MakeWarrior(int hash) {
        GameEntity bot = contexts.game.CreateEntity();
        bot.isBot(true);
        bot.isWarrior(true);
        bot.AddHashCode(hash);
        return bot;
    }
    // Each call makes an entity of its own, so two calls before one Step count as two requests.
    void Request(void (GameEntity::*flag)(bool) const) { (contexts.game.CreateEntity().*flag)(true); }
    int weapons() const { return armoury.armouryCurentQuantityWeapon().value; }
    int available() const { return armoury.armouryCurrentQuantityAvailableWeapon().value; }

    // Built by the member initializer, before the constructor body runs, so the body can add the
    // armoury's own components to it.
    GameEntity armoury = MakeBuilding(3);
};

TEST_F(ArmouryTest, TheLastCoinBuysItWithTenSilverAndStartsTheFactoryInTheSameFrame) {
    armoury.ReplaceCurrentCurrency(2);
    Step();
    EXPECT_FALSE(armoury.buildPurchased().value);
    armoury.ReplaceCurrentCurrency(3);
    // Execute without Finish keeps the frame open, so the purchase mark and its effects are
    // checked in the frame of the last coin.
    Execute(systems);
    EXPECT_TRUE(armoury.buildPurchased().value);
    EXPECT_TRUE(armoury.isBuildPurchase());
    // Ten is also the store's capacity, so the full mark goes on and the empty mark off; with the
    // pile at 0 of 5 the factory can start.
    EXPECT_EQ(armoury.currentQuantityResource().value, 10);
    EXPECT_TRUE(armoury.armouryFullResource().value);
    EXPECT_FALSE(armoury.armouryResourceEmpty().value);
    EXPECT_TRUE(armoury.armouryInstantiateWeapon().value);
    Finish(systems);
}

TEST_F(ArmouryTest, TheHeroPaysAtTheBuyingRateThenFeedsAtTheSlowerOne) {
    armoury.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, 0.1f);
    armoury.ReplaceCurrentCurrency(3);
    Step();
    EXPECT_FALSE(hero.hasTimerMoveCurrency());  // dropped at the purchase
    armoury.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FLOAT_EQ(hero.timerMoveCurrency().vlaue, 0.3f);
    // A hidden building hands out no timer. The old one is taken off by hand first, so that
    // finding none afterwards proves no new one came.
    armoury.ReplaceBuildHide(true);
    hero.RemoveTimerMoveCurrency();
    armoury.isTimerMoveCurrencyStart(true);
    Step();
    EXPECT_FALSE(hero.hasTimerMoveCurrency());
}

TEST_F(ArmouryTest, EachCycleAddsTwoWeaponsAndUsesOneSilverUntilThePileIsFull) {
    // The armoury is not bought in this test, yet the factory starts: its switch follows the
    // silver and the pile.
    armoury.ReplaceCurrentQuantityResource(10);
    Step();
    EXPECT_TRUE(armoury.armouryInstantiateWeapon().value);
    // The pile goes 0, 2, 4, 6: at 4 it is still below the capacity of 5, so the third cycle is
    // counted in full. The silver goes from 10 to 7.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Request(&GameEntity::requestAddWeaponBoxToArmoury);
        Request(&GameEntity::requestRemoveSilverGoFromWaitPosition);
        Step();
    }
    // An odd capacity ends one weapon above it.
    EXPECT_EQ(weapons(), 6);
    EXPECT_EQ(available(), 6);
    EXPECT_EQ(armoury.currentQuantityResource().value, 7);
    EXPECT_TRUE(armoury.armouryFullWeapon().value);
    Step();  // the factory switch follows the full mark a frame later
    EXPECT_FALSE(armoury.armouryInstantiateWeapon().value);
    // Two pick-ups in one frame are both counted, 6 - 2 = 4, which is below 5 again.
    Request(&GameEntity::requestPickupWeapon);
    Request(&GameEntity::requestPickupWeapon);
    Step();
    EXPECT_EQ(weapons(), 4);
    Step();  // the pick-up counts before the full mark and the switch see it
    Step();
    EXPECT_TRUE(armoury.armouryInstantiateWeapon().value);  // room again
}

TEST_F(ArmouryTest, UsingTheLastSilverStopsTheFactoryAndSavesTheStore) {
    armoury.ReplaceCurrentQuantityResource(1);
    Step();
    EXPECT_TRUE(armoury.armouryInstantiateWeapon().value);
    // No weapon is added, so the pile stays empty and the factory's stop can come from the empty
    // store alone.
    Request(&GameEntity::requestRemoveSilverGoFromWaitPosition);
    Execute(systems);
    EXPECT_TRUE(armoury.systemTriggerSaveData());
    Finish(systems);
    Step();  // the empty mark follows a frame later
    EXPECT_EQ(armoury.currentQuantityResource().value, 0);
    EXPECT_TRUE(armoury.armouryResourceEmpty().value);
    EXPECT_FALSE(armoury.armouryInstantiateWeapon().value);
}

TEST_F(ArmouryTest, AClaimReservesAFreeWeaponOrSendsTheBotToItsWaitPoint) {
    GameEntity first = MakeWarrior(11);
    GameEntity second = MakeWarrior(12);
    // Both counters are set: the first is what lies in the pile, the second what no bot has
    // claimed yet.
    armoury.ReplaceArmouryCurentQuantityWeapon(1);
    armoury.ReplaceArmouryCurrentQuantityAvailableWeapon(1);
    Step();
    GameEntity claim = contexts.game.CreateEntity();
    claim.AddClaimWeapon(11);
    // Two claims compete for one weapon in the same frame. The one created first, for bot 11,
    // takes it; bot 12 finds 0 available and goes to wait.
    contexts.game.CreateEntity().AddClaimWeapon(12);
    Execute(systems);
    EXPECT_TRUE(first.requestSetMoveStateGoForWeapon());
    EXPECT_FALSE(first.requestSetMoveStateGoToWaitPoint());
    EXPECT_TRUE(second.requestSetMoveStateGoToWaitPoint());
    EXPECT_FALSE(claim.alive());
    Finish(systems);
    EXPECT_EQ(available(), 0);
    EXPECT_EQ(weapons(), 1);  // only the pick-up takes it away
    // Giving a claim back raises only the available count, 0 to 1; the pile never lost the weapon.
    Request(&GameEntity::requestReclaimWeapon);
    Step();
    EXPECT_EQ(available(), 1);
}

TEST_F(ArmouryTest, AClaimOfAnUnknownBotOnlyGoes) {
    armoury.ReplaceArmouryCurrentQuantityAvailableWeapon(2);
    GameEntity claim = contexts.game.CreateEntity();
    claim.AddClaimWeapon(99);
    Step();
    EXPECT_FALSE(claim.alive());
    EXPECT_EQ(available(), 2);
}

TEST_F(ArmouryTest, TheLockBoardShowsOneLevelBeforeTheUnlockOnceTheFirstBuildingIsBought) {
    GameEntity first = MakeBuilding(5);
    first.isFirstBuild(true);
    armoury.ReplacePlayerLevelForActive(3);
    struct Case {
        int gameLevel, playerLevel, cap;
        bool firstBought, shows;
    };
    // The armoury unlocks at level 3, so the board shows at player level 2. The other cases each
    // change one value of the first: game level 0, a level cap of 2 that never reaches 3, a player
    // two levels short, and the first building unbought. Running after the case that shows, the
    // second also proves the board is taken down again.
    for (const Case c : {Case{1, 2, 4, true, true}, Case{0, 2, 4, true, false}, Case{1, 2, 2, true, false},
                         Case{1, 1, 4, true, false}, Case{1, 2, 4, false, false}}) {
        profile.ReplaceUserDataGameLevelNumber(c.gameLevel);
        profile.ReplaceUserDataMaxPlayerLevelOnGameLevel(c.cap);
        first.ReplaceBuildPurchased(c.firstBought);
        profile.ReplaceUserDataPlayerLevel(c.playerLevel);
        Step();
        EXPECT_EQ(armoury.armouryPointLockShow().value, c.shows)
            << c.gameLevel << " " << c.playerLevel << " " << c.cap << " " << c.firstBought;
    }
}

}  // namespace
}  // namespace buildings_test
