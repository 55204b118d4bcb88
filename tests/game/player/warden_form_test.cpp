// The warden form: its numbers and health, its end by death or by the last enemy, and the hero's numbers after it.
#include "game/player/hero_test_support.h"
#include "game/player/warden/warden_systems.h"

namespace hero_test {
namespace {

class WardenFormTest : public HeroTest {
protected:
    WardenFormTest() {
        config.wardenAttackDuration = 0.6f;
        config.wardenAttackRange = 3.5f;
        config.wardenAttackRecharge = 1.2f;
        config.wardenDamage = 40;
        config.wardenHealthMultiplay = 3;
        config.wardenMovmentSpeed = 4;
        config.buffMeleWeapon = 10;
        view->health = {300};
    }
    void Start(int level) {
        profile().ReplaceUserDataPlayerLevel(level);
        systems.Add<WardenSystems>(contexts, world, config, HeroSettings{});
        Boot();
        // As the warden's view writes them from its clips.
        hero().ReplaceDeSpawnAnimationTime(1.0f);
    }
    // The warden dungeon's payout turns the form on; the warden's view starts the change.
    void BecomeWarden() {
        hero().ReplaceWardenActive(true);
        Step();
        Step();
    }
};

TEST_F(WardenFormTest, TheWardenTakesItsNumbersAndAHealthByThePlayerLevel) {
    Start(9);
    BecomeWarden();
    EXPECT_EQ(hero().wardenHealh().value, 900);
    EXPECT_FLOAT_EQ(hero().attackRange().value, 3.5f);
    EXPECT_EQ(hero().damage().value, 40);
    EXPECT_FLOAT_EQ(hero().movementSpeed().value, 4);
    // The stick is held during the arrival and given back after it.
    EXPECT_FALSE(stick.joystickActive().value);
    StepSeconds(0.6f);
    EXPECT_TRUE(stick.joystickActive().value);
    EXPECT_FALSE(hero().isStartTransformToWarden());
}

TEST_F(WardenFormTest, FromLevelTenTheWardensHealthIsFixed) {
    Start(10);
    BecomeWarden();
    EXPECT_EQ(hero().wardenHealh().value, 404);
}

TEST_F(WardenFormTest, AFallenWardenLeavesAndTheHeroComesBackWithItsNumbersAsTheyHoldNow) {
    Start(3);
    const float range = hero().attackRange().value;
    const float speed = hero().movementSpeed().value;
    BecomeWarden();
    StepSeconds(0.6f);
    // A sword buff begins during the form.
    hero().ReplaceMeleWeaponBuffActive(true);
    Step();
    EXPECT_EQ(hero().damage().value, 50);
    hero().ReplaceAttackRangeTarget(12345);
    hero().ReplaceWardenHealh(0);
    Step();
    EXPECT_TRUE(hero().isWardenDeath());
    EXPECT_TRUE(hero().isStartTransformToPlayer());
    EXPECT_FLOAT_EQ(hero().attackRange().value, range);
    EXPECT_FLOAT_EQ(hero().movementSpeed().value, speed);
    EXPECT_EQ(hero().damage().value, view->Damage(0) + 10);
    EXPECT_FLOAT_EQ(hero().attackRecharge().value, view->meleeProperties.attackRate);
    EXPECT_FALSE(stick.joystickActive().value);
    StepSeconds(1.1f);
    EXPECT_TRUE(stick.joystickActive().value);
    EXPECT_FALSE(hero().wardenActive().value);
    EXPECT_FALSE(hero().isWardenDeath());
    EXPECT_FALSE(hero().hasAttackRangeTarget());
}

TEST_F(WardenFormTest, TheLastEnemysDeathEndsTheFormWithoutTheWardensFall) {
    Start(3);
    BecomeWarden();
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Step();
    EXPECT_TRUE(hero().isStartTransformToPlayer());
    EXPECT_FALSE(hero().isWardenDeath());
}

}  // namespace
}  // namespace hero_test
