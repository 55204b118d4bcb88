// Dying, waiting, coming back at the start point, and healing outside the fight.
#include "engine/ecs/members.h"
#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

// Plays the hero's health over time: wounds, healing ticks, death, the wait and the return.
// Wounded boots a hero with a known maximum and heal rate, lets two seconds pass and then sets the
// health, after which the tests step frames and read the hero back. Hit changes health and its
// marks between frames, because the hero's rules run before the units' rules within a frame. Waits
// are measured on the test clock, so its time scale affects them.
class HeroLifeTest : public HeroTest {
protected:
    void Wounded(int health, int max) {
        // A single entry serves whatever the player level, since the level is clamped to the
        // table; it must be set before Boot builds the hero.
        view->health = {max};
        view->healPercentRecover = 5;
        view->delayHealTime = 1;
        Boot();
        // Long enough after the start that the hero, healthy so far, waits for no tick.
        StepSeconds(2.0f);
        Hit(health);
    }
    // A hit as the units' rules apply it, after the hero's rules of that frame: the health and its marks change
    // together.
    void Hit(int health) {
        hero().ReplaceHealth(health);
        hero().isCompletelyHealthy(health == hero().maxHealth().value);
        // Marks the death only on the step from alive to dead. Without these marks the hero's
        // rules would run the next frame with a hero at 0 health that still counts as alive.
        if (health <= 0 && hero().isAlive()) {
            hero().isAlive(false);
            hero().isDeath(true);
        }
    }
    void Kill() { Hit(0); }
};

TEST_F(HeroLifeTest, HealsFivePercentASecondInTheBaseAndNothingBeyondTheBorder) {
    Wounded(40, 100);
    Step();
    // The first tick comes in the very next frame, as the heal delay ran out before the hit: 5
    // percent of 100 takes 40 to 45.
    EXPECT_EQ(hero().health().value, 45);
    EXPECT_TRUE(hero().isPlayerHealing());
    // From 45, eleven ticks of 5 reach exactly 100.
    for (int tick = 0; tick < 11; ++tick)
        StepSeconds(1.0f);
    EXPECT_EQ(hero().health().value, 100);
    EXPECT_FALSE(hero().isPlayerHealing());

    hero().isPlayerBeyondFrontBorderLine(true);
    Hit(40);
    StepSeconds(3.0f);
    EXPECT_EQ(hero().health().value, 40);
}

TEST_F(HeroLifeTest, ADeadHeroWaitsTheDeathTimeThenComesBackAtItsStartWithFullHealth) {
    config.deathAnimationTime = 3;
    Wounded(40, 100);
    PlaceHero({2, 0, 4});
    Kill();
    Step();
    ASSERT_TRUE(hero().hasDelay());
    // The delay holds the clock time at which the wait ends, not the seconds left.
    EXPECT_NEAR(hero().delay().value, clock.time() + 3.0f, 1e-4f);
    // 2.9 and then 0.2 more seconds put one look just before the 3 second mark and one just after
    // it.
    StepSeconds(2.9f);
    EXPECT_EQ(hero().health().value, 0);
    EXPECT_EQ(heroPosition(), engine::Vec3(2, 0, 4));
    StepSeconds(0.2f);
    EXPECT_EQ(hero().health().value, 100);
    EXPECT_EQ(heroPosition(), engine::Vec3(0, 0, -12));
}

TEST_F(HeroLifeTest, AHeroThatDiesBeforeAnyInputStillComesBack) {
    config.deathAnimationTime = 0.5f;
    Wounded(40, 100);
    // Guards the case under test: Steer and PlaceHero would both give the hero a velocity, so
    // neither is called before the death.
    ASSERT_FALSE(hero().hasVelocity());
    Kill();
    StepSeconds(1.0f);
    EXPECT_EQ(hero().health().value, 100);
    EXPECT_EQ(hero().velocity().value, engine::Vec3(0, 0, 0));
}

TEST_F(HeroLifeTest, OnABonusLevelDeathOpensTheResurrectionWindowInstead) {
    config.deathAnimationTime = 0.5f;
    Wounded(40, 100);
    GameEntity level = contexts.game.CreateEntity();
    level.isLevel(true);
    level.isBonusLevel(true);
    Step();
    Kill();
    // Execute and Finish are called apart here so that the opening event is counted between them,
    // before the frame is finished.
    Execute(systems);
    const bool opened = MemberCount(contexts.ui, UiMatcher::ResurrectionWindowOpeningEvent) > 0;
    Finish(systems);
    EXPECT_TRUE(opened);
    // Four times the death time passes and the hero stays at 0, so the timed return does not run
    // on a bonus level.
    StepSeconds(2.0f);
    EXPECT_EQ(hero().health().value, 0);
    // The window's continue button respawns at once.
    contexts.game.CreateEntity().isPlayerRespawnEvent(true);
    Step();
    EXPECT_EQ(hero().health().value, 100);
}

TEST_F(HeroLifeTest, ATimeScaleOfZeroFreezesTheRespawnWait) {
    config.deathAnimationTime = 1;
    Wounded(40, 100);
    Kill();
    Step();
    clock.SetTimeScale(0);
    // StepSeconds counts frames, not clock time, so it ends even while the clock stands still.
    StepSeconds(3.0f);
    EXPECT_EQ(hero().health().value, 0);
    clock.SetTimeScale(1);
    StepSeconds(1.1f);
    EXPECT_EQ(hero().health().value, 100);
}

// One healing case: the maximum health, the heal percentage and the points a single tick should
// give.
struct TickCase {
    int max;
    float percent;
    int tick;
};

class HealTickTest : public HeroLifeTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(HealTickTest, ATickIsTheShareCutToAWholeNumberAndAtLeastOnePoint) {
    // Sets the view itself rather than through Wounded, which would put the percentage back to 5.
    view->healPercentRecover = GetParam().percent;
    view->health = {GetParam().max};
    Boot();
    StepSeconds(2.0f);
    Hit(5);
    Step();
    EXPECT_EQ(hero().health().value, 5 + GetParam().tick);
}

// 5 percent of 30 is 1.5, cut to 1; 1 percent of 10 is 0.1, which would be cut to 0 and is raised
// to 1. The other two shares are whole already.
INSTANTIATE_TEST_SUITE_P(Shares, HealTickTest,
                         ::testing::Values(TickCase{30, 5, 1}, TickCase{10, 1, 1}, TickCase{100, 15, 15},
                                           TickCase{200, 5, 10}));

}  // namespace
}  // namespace hero_test
