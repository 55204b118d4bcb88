// The shots of units in the shipped game fly and hurt: an enemy archer's arrow reaches the hero and takes its health,
// and no request of the shot is left behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/core/curve.h"
#include "engine/ecs/members.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

using engine::ecs::Matcher;

TEST(UnitShots, AnEnemyArchersArrowFliesToTheHeroAndHurtsIt) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, 2);
    GameContext& game = driver.game()->contexts().game;
    const std::vector<GameEntity> archers =
        Members(game, Matcher::MakeAllOf({GameMatcher::Enemy, GameMatcher::Archer, GameMatcher::Alive}));
    ASSERT_FALSE(archers.empty()) << "the beach has archers";
    GameEntity archer = archers.front();
    GameEntity hero = Members(game, Matcher::MakeAllOf({GameMatcher::Player, GameMatcher::PlayerView})).front();
    const int before = hero.health().value;
    ASSERT_GT(archer.damage().value, 0);

    archer.ReplaceAccuracyCurve(engine::Curve::Constant(0));
    archer.ReplaceAttackRangeTarget(hero.hashCode().value);
    archer.isAttack(true);
    // The hero heals between fights, so the lowest health over the flight tells the hit.
    int lowest = before;
    for (int frame = 0; frame < 120; ++frame) {
        driver.RunFrames(1);
        lowest = std::min(lowest, hero.health().value);
    }
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_EQ(lowest, before - archer.damage().value) << "the arrow reached the hero";
    EXPECT_TRUE(engine::ecs::MemberCount(
                    game, Matcher::MakeAllOf({GameMatcher::Projectile, GameMatcher::RequestCreateGameElement})) == 0)
        << "no shot is left waiting to fly";
}

}  // namespace
