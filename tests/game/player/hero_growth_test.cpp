// The hero's numbers following their sources: player level, armoury, skin bonuses, rewarded buffs and the
// trader's upgrade levels.
#include "game/player/hero_test_support.h"

#include "engine/ecs/members.h"

namespace hero_test {
namespace {

// Checks that the hero's health, damage, speeds and radii are worked out again when one of their
// sources changes. The fixture fills the config, the view's damage table and the vendor tables
// with small distinct numbers, so an expected value points to the entry it came from. A test boots
// the systems, changes a component or adds a request entity, runs a frame and reads the hero's
// components back. Tables have to be set before Boot, which builds the hero from them.
class HeroGrowthTest : public HeroTest {
protected:
    HeroGrowthTest() {
        config.buffMagnet = 8;
        config.buffAura = 6;
        config.buffMeleWeapon = 10;
        // Replaces the base fixture's three damage entries with four, so that weapon level 3 has
        // an entry of its own, 20.
        view->damage = {5, 8, 12, 20};
        settings.vendor.speedValue = {5, 6, 7};
        settings.vendor.speedRotate = {25, 27, 29};
        settings.vendor.auraValue = {5, 5.5f};
        settings.vendor.magnetValue = {2, 2.5f, 3, 3.5f};
        settings.vendor.aoeAttackValue = {1, 2, 3};
    }
    GameEntity Armoury() {
        GameEntity a = contexts.game.CreateEntity();
        a.isBuild(true);
        a.isArmoury(true);
        a.AddBuildPurchased(true);
        return a;
    }
    // Makes a new entity per call, so two calls before one Step are two separate requests.
    void Request(ButtonType type) { contexts.game.CreateEntity().AddRequestBuffLevelUp(type); }

    // Boot takes its settings by value: a change made here after Boot does not reach the systems,
    // and a test that calls Boot() without this argument runs with empty vendor tables.
    HeroSettings settings;
};

TEST_F(HeroGrowthTest, AHealthBonusRaisesTheTableHealthCutToAWholeNumber) {
    view->health = {200};
    Boot(settings);
    hero().ReplaceHealthUp(15);
    Step();
    // 200 raised by 15 percent is 230, and the maximum moves together with the current health.
    EXPECT_EQ(hero().health().value, 230);
    EXPECT_EQ(hero().maxHealth().value, 230);
}

TEST_F(HeroGrowthTest, TheArmouryGivesItsWeaponLevelAndARunningSwordBuffStays) {
    Boot(settings);
    GameEntity armoury = Armoury();
    armoury.isBuildPurchase(true);
    Step();
    EXPECT_EQ(hero().weaponLevel().value, 1);
    EXPECT_EQ(hero().damage().value, 8);
    hero().ReplaceMeleWeaponBuffActive(true);
    hero().ReplaceAttackUp(3);
    Step();
    // Level 1 of the damage table (8), the attack bonus (3) and the sword buff from the config
    // (10) add up to 21.
    EXPECT_EQ(hero().damage().value, 8 + 3 + 10);
    armoury.ReplaceBuildUpgradeLevel(2);
    Step();
    // The weapon level is one above the armoury's upgrade level: 2 gives 3, whose table entry is
    // 20.
    EXPECT_EQ(hero().weaponLevel().value, 3);
    EXPECT_EQ(hero().damage().value, 20 + 3 + 10);
    // The buff's end takes the hero back to its table damage, never below it.
    hero().ReplaceMeleWeaponBuffActive(false);
    Step();
    EXPECT_EQ(hero().damage().value, 20 + 3);
    // Ending a buff that has already ended must not take its 10 off a second time, so the damage
    // stays at 23.
    hero().ReplaceMeleWeaponBuffActive(false);
    Step();
    EXPECT_EQ(hero().damage().value, 20 + 3);
}

TEST_F(HeroGrowthTest, LeavingAMainLevelTakesTheWeaponBackToLevelZeroButNotOnABonusLevel) {
    Boot(settings);
    Armoury().isBuildPurchase(true);
    Step();
    // With the bonus launch marked on the profile, the same button leaves the weapon at level 1;
    // the second press, with the mark off, resets it.
    profile().isBonusLevelLaunch(true);
    contexts.input.CreateEntity().isButtonCompleteGame(true);
    Step();
    EXPECT_EQ(hero().weaponLevel().value, 1);
    profile().isBonusLevelLaunch(false);
    contexts.input.CreateEntity().isButtonCompleteGame(true);
    Step();
    EXPECT_EQ(hero().weaponLevel().value, 0);
    EXPECT_EQ(hero().damage().value, 5);
}

TEST_F(HeroGrowthTest, RewardedBuffsReplaceTheUpgradedRadii) {
    Boot(settings);
    hero().ReplacePlayerMagnetLevelUpgrade(3);
    Step();
    EXPECT_FLOAT_EQ(hero().playerCollectMoneyRadius().value, 3.5f);
    hero().ReplaceMagnetBuffActive(true);
    hero().ReplaceAuraBuffActive(true);
    Step();
    // The config's 8 stands in place of the upgraded 3.5 and is not added to it.
    EXPECT_FLOAT_EQ(hero().playerCollectMoneyRadius().value, 8);
    EXPECT_FLOAT_EQ(hero().playerBuffRadius().value, 6);
    hero().ReplaceAuraBuffActive(false);
    Step();
    // With the buff over, the radius is again the first entry of the aura table, as the aura was
    // never upgraded here.
    EXPECT_FLOAT_EQ(hero().playerBuffRadius().value, 5);
}

TEST_F(HeroGrowthTest, BuyingAtTheTopLevelChangesNothingAndUsesTheRequestUp) {
    Boot(settings);
    // Both requests of one frame count: the level goes from 0 to 2, the last index of the three
    // speeds.
    Request(ButtonType::Speed);
    Request(ButtonType::Speed);
    Step();
    EXPECT_EQ(hero().playerSpeedLevelUpgrade().value, 2);
    EXPECT_FLOAT_EQ(hero().movementSpeed().value, 7);
    Request(ButtonType::Speed);
    Step();
    EXPECT_EQ(hero().playerSpeedLevelUpgrade().value, 2);
    // A refused request has to be used up as well, or it would still be waiting in later frames.
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::RequestBuffLevelUp), 0);
}

TEST_F(HeroGrowthTest, OfTwoLevelDownRequestsInAFrameOnlyTheFirstCounts) {
    Boot(settings);
    hero().ReplacePlayerAuraLevelUpgrade(1);
    hero().ReplacePlayerMagnetLevelUpgrade(1);
    Step();
    // The aura's request is created first, so the aura drops from 1 to 0 and the magnet keeps its
    // level 1.
    contexts.game.CreateEntity().isPlayerAuraLevelDown(true);
    contexts.game.CreateEntity().isPlayerMagnetLevelDown(true);
    Step();
    EXPECT_EQ(hero().playerAuraLevelUpgrade().value, 0);
    EXPECT_EQ(hero().playerMagnetLevelUpgrade().value, 1);
}

TEST_F(HeroGrowthTest, AStoredLevelOutsideItsTableIsBroughtToTheNearerBound) {
    Boot(settings);
    hero().ReplacePlayerSpeedLevelUpgrade(9);
    hero().ReplacePlayerAoeAttackLevelUpgrade(-5);
    Step();
    EXPECT_EQ(hero().playerSpeedLevelUpgrade().value, 2);
    EXPECT_FLOAT_EQ(hero().movementSpeed().value, 7);
    // The lower bound here is -1, not 0: at -1 no table entry applies and the view's own value is
    // used.
    EXPECT_EQ(hero().playerAoeAttackLevelUpgrade().value, -1);
    EXPECT_EQ(hero().playerBuffAoeAttack().value, view->buffAoeAttack);
}

TEST_F(HeroGrowthTest, ASpeedEffectAndASkinBonusMultiplyTheLevelsSpeed) {
    Boot(settings);
    hero().ReplacePlayerSpeedLevelUpgrade(2);
    hero().ReplaceSpeedUp(20);
    hero().ReplacePlayerHaveSpeedEffect(1.5f);
    Step();
    // 1.5 from the effect times 1.2 from the 20 percent bonus is 1.8, so a speed of 7 becomes 12.6
    // and a turn of 29 becomes 52.2.
    EXPECT_FLOAT_EQ(hero().movementSpeed().value, 1.8f * 7);
    EXPECT_FLOAT_EQ(hero().turningSpeed().value, 1.8f * 29);
}

TEST_F(HeroGrowthTest, ACompletedLevelPutsTheHeroBackWithFullHealth) {
    Boot(settings);
    PlaceHero({4, 0, 6});
    hero().ReplaceHealth(3);
    contexts.state.CreateEntity().transitionCompleteLevel(true);
    Step();
    Step();
    EXPECT_EQ(heroPosition(), engine::Vec3(0, 0, -12));
    EXPECT_EQ(hero().health().value, hero().maxHealth().value);
}

}  // namespace
}  // namespace hero_test
