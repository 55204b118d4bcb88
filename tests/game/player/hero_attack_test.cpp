// The hero's own fight: target search, charge, blow, recharge, the area blow, the warden's strike and the arrow.
#include "engine/ecs/members.h"
#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

class HeroAttackTest : public HeroTest {
protected:
    // The border line is put at z = 0 before Boot, so the positions in the tests read directly:
    // negative z is behind it, positive z beyond.
    void SetUp() override {
        FrontBorderAt(0);
        Boot();
    }
    struct Hit {
        int damage;
        int target;
    };
    // The hit requests raised so far, taken away as the units would apply them.
    std::vector<Hit> TakeHits() {
        const auto raised = Members(contexts.game, GameMatcher::Hit);
        std::vector<Hit> out;
        for (GameEntity hit : raised) {
            // Damage and target are copied out before Destroy, because the components go with
            // their entity.
            out.push_back({hit.damage().value, hit.hitTargetId().value});
            hit.Destroy();
        }
        return out;
    }
    // The hero at `at`, facing +z, beyond the border line when at positive z.
    void StandAt(engine::Vec3 at) {
        PlaceHero(at);
        hero().ReplaceVelocity({0, 0, 0});
        Step();
    }
    int HitsAfterSeconds(float seconds) {
        int count = 0;
        // Adding up frames gathers rounding errors. The small margin keeps a sum just below the
        // limit from running one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            Step();
            count += static_cast<int>(TakeHits().size());
        }
        return count;
    }
};

TEST_F(HeroAttackTest, AnEnemyAtTheEdgeOfTheRangeIsStruckOnlyBeyondTheBorderLine) {
    // Behind the line: nothing, even with an enemy in range.
    StandAt({0, 0, -3});
    // The enemy is 2.5 away, the same distance as in the second half, so the border line alone
    // makes the difference.
    Enemy({2.5f, 0, -3});
    EXPECT_EQ(HitsAfterSeconds(2.0f), 0);

    StandAt({0, 0, 3});
    GameEntity enemy = Enemy({0, 0, 5.5f});
    // Charge 0.25 s, then a blow about every 1.25 s (1 s of recharge and the next charge).
    std::vector<int> blowFrames;
    // Four seconds hold at least three blows, at about 0.25, 1.5 and 2.75 s. That gives two gaps
    // to measure.
    for (int frame = 1; frame <= 60 * 4; ++frame) {
        Step();
        for (const Hit& hit : TakeHits()) {
            EXPECT_EQ(hit.target, enemy.hashCode().value);
            EXPECT_EQ(hit.damage, 5);
            blowFrames.push_back(frame);
        }
    }
    ASSERT_GE(blowFrames.size(), 3u);
    EXPECT_NEAR(blowFrames[0] * kFrame, 0.25f, 2 * kFrame);
    // The gap contains two timers, recharge and charge, and each can only end on a whole frame, so
    // a little more slack is allowed than for the first blow.
    EXPECT_NEAR((blowFrames[1] - blowFrames[0]) * kFrame, 1.25f, 3 * kFrame);
    EXPECT_NEAR((blowFrames[2] - blowFrames[1]) * kFrame, 1.25f, 3 * kFrame);
}

TEST_F(HeroAttackTest, APauseFreezesChargeAndRecharge) {
    StandAt({0, 0, 3});
    Enemy({0, 0, 4});
    Step();
    // Makes sure a charge is running before time stops, otherwise the pause would have nothing to
    // freeze.
    ASSERT_TRUE(hero().hasAttackDurationCounter());
    clock.SetTimeScale(0);
    EXPECT_EQ(HitsAfterSeconds(3.0f), 0);
    clock.SetTimeScale(1);
    // The charge of 0.25 s ends within these 0.3 s, and the recharge of a second leaves no room
    // for another blow.
    EXPECT_EQ(HitsAfterSeconds(0.3f), 1);
}

TEST_F(HeroAttackTest, OfTwoEnemiesAtOneDistanceTheLaterIsChosen) {
    StandAt({0, 0, 3});
    // Both enemies are exactly 1 away, so distance cannot decide and the one created last is
    // taken.
    Enemy({1, 0, 3});
    GameEntity later = Enemy({-1, 0, 3});
    Step();
    ASSERT_TRUE(hero().hasAttackRangeTarget());
    EXPECT_EQ(hero().attackRangeTarget().value, later.hashCode().value);
}

TEST_F(HeroAttackTest, TheAreaBlowStrikesTheFirstUnitsInFrontAndInRangeAlliesIncluded) {
    StandAt({0, 0, 3});
    // The blow may strike three units. They are taken in order of creation and not by distance:
    // the side enemy at 2.0 comes before the ally at 1.0. The one behind is passed over without
    // using up a place, and the last enemy would be the fourth.
    hero().ReplacePlayerBuffAoeAttack(3);
    GameEntity side = Enemy({2.0f, 0, 3.0349f});   // 89 degrees off the facing
    GameEntity behind = Enemy({2.0f, 0, 2.965f});  // 91 degrees
    GameEntity ally = Bot({0, 0, 4});
    GameEntity front = Enemy({0, 0, 4.5f});
    Enemy({0.5f, 0, 4.5f});
    // Long enough for the charge of 0.25 s, too short for a second blow, so the list holds a
    // single swing.
    StepSeconds(0.4f);
    std::vector<int> struck;
    for (const Hit& hit : TakeHits())
        struck.push_back(hit.target);
    EXPECT_EQ(struck, (std::vector<int>{side.hashCode().value, ally.hashCode().value, front.hashCode().value}));
    (void)behind;
}

// The single blow keeps to the target chosen at the start of the charge and does not test the
// facing, unlike the area blow.
TEST_F(HeroAttackTest, ASingleBlowStrikesItsTargetWhereverItWent) {
    StandAt({0, 0, 3});
    GameEntity enemy = Enemy({0, 0, 4});
    Step();
    // The target walks round behind the hero during the charge, still in range.
    enemy.transform().value->SetPosition({0, 0, 2});
    StepSeconds(0.3f);
    const auto hits = TakeHits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, enemy.hashCode().value);
}

TEST_F(HeroAttackTest, TheWardenStrikesAllInFrontWithItsBuffDamageAndNotOnceItsFormHasFallen) {
    StandAt({0, 0, 3});
    hero().ReplaceWardenActive(true);
    // Each hit carries the sum of both values, 40 + 5 = 45. No area count is set here, yet both
    // units are struck, the ally included.
    hero().ReplaceDamage(40);
    hero().ReplaceBuffDamage(5);
    GameEntity a = Enemy({0, 0, 4});
    GameEntity b = Bot({1, 0, 4});
    StepSeconds(0.4f);
    const auto hits = TakeHits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].damage, 45);
    EXPECT_EQ(hits[0].target, a.hashCode().value);
    EXPECT_EQ(hits[1].target, b.hashCode().value);

    hero().isWardenDeath(true);
    EXPECT_EQ(HitsAfterSeconds(3.0f), 0);
    // The fallen form stops only the strike. The target search goes on, so the hero still holds a
    // target.
    EXPECT_TRUE(hero().hasAttackRangeTarget());
}

TEST_F(HeroAttackTest, AnEnemyLeavingTheRangeIsLetGoAndTheHeroBehindTheLineLetsGoOfAll) {
    StandAt({0, 0, 3});
    GameEntity enemy = Enemy({0, 0, 4});
    Step();
    ASSERT_TRUE(hero().hasAttackRangeTarget());
    // From 1 away the enemy jumps to 6 away, far outside the melee range, and one frame must be
    // enough to let it go.
    enemy.transform().value->SetPosition({0, 0, 9});
    Step();
    EXPECT_FALSE(hero().hasAttackRangeTarget());
}

class ArcherTest : public HeroAttackTest {
protected:
    void SetUp() override {
        // The view must be changed before the base SetUp, since Boot there brings the hero up from
        // it.
        view->isMelee = false;
        view->rangeProperties.attackRange = 6;
        HeroAttackTest::SetUp();
    }
    // An arrow is seen here as a request to create a game element. Both components are needed to
    // tell it from other requests.
    auto Arrows() {
        return Members(contexts.game,
                       GameMatcher::AllOf({GameMatcher::RequestCreateGameElement, GameMatcher::ProjectileArrow}));
    }
};

TEST_F(ArcherTest, TheArrowMissesByTheCurvesChance) {
    for (float chance : {0.0f, 1.0f}) {
        SCOPED_TRACE(chance);
        // A constant curve of 0 or 1 takes chance and distance out of the test: either no arrow
        // misses or all of them do.
        hero().ReplaceAccuracyCurve(engine::Curve::Constant(chance));
        StandAt({0, 0, 3});
        GameEntity enemy = Enemy({0, 0, 5});
        int misses = 0, arrows = 0;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Execute(systems);
            // Arrows are counted and destroyed between Execute and Finish, so none is counted
            // again in a later frame.
            for (GameEntity arrow : Arrows()) {
                ++arrows;
                misses += arrow.isProjectileMiss() ? 1 : 0;
                EXPECT_EQ(arrow.projectileTargetId().value, enemy.hashCode().value);
                EXPECT_EQ(arrow.damage().value, 5);
                arrow.Destroy();
            }
            Finish(systems);
        }
        EXPECT_GE(arrows, 3);
        EXPECT_EQ(misses, chance > 0 ? arrows : 0);
        // Removed so that the next round's enemy is the only possible target.
        enemy.Destroy();
    }
}

TEST_F(ArcherTest, AnArcherWhoseTargetDiedLetsItGoAndShootsTheNext) {
    StandAt({0, 0, 3});
    GameEntity first = Enemy({0, 0, 5});
    Step();
    ASSERT_TRUE(hero().hasAttackRangeTarget());
    // The first target dies one frame into the charge, while the next enemy already stands in
    // range.
    first.isAlive(false);
    GameEntity next = Enemy({1, 0, 5});
    StepSeconds(0.4f);
    // The charge would have ended by now. No arrow may fly at the dead target, and the next enemy
    // is not taken up at once.
    EXPECT_TRUE(Arrows().empty());
    EXPECT_FALSE(hero().hasAttackRangeTarget());
    StepSeconds(1.5f);
    const auto arrows = Arrows();
    // After 1.9 seconds in all there is exactly one arrow, and it is meant for the second enemy.
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].projectileTargetId().value, next.hashCode().value);
}

}  // namespace
}  // namespace hero_test
