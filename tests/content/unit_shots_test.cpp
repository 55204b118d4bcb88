// The shots of units in the shipped game fly and hurt: an enemy archer's arrow reaches the hero and takes its health,
// and no request of the shot is left behind. Every enemy shooter also shoots at the companion it picked as its
// target.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/core/curve.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

namespace {

using engine::ecs::Matcher;

TEST(UnitShots, AnEnemyArchersArrowFliesToTheHeroAndHurtsIt) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2});
    GameContext& game = driver.game()->contexts().game;
    const auto archers = Members(game, units::LivingEnemies().AllOf({GameMatcher::Archer}));
    ASSERT_FALSE(archers.empty()) << "the beach has archers";
    GameEntity archer = archers.front();
    GameEntity hero = Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView})).front();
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
    EXPECT_TRUE(
        MemberCount(game, GameMatcher::AllOf({GameMatcher::Projectile, GameMatcher::RequestCreateGameElement})) == 0)
        << "no shot is left waiting to fly";
}

// How nearly `unit` faces `other` on the ground: 1 straight at it.
float FlatFacing(GameEntity unit, GameEntity other) {
    const engine::Vec3 ahead = unit.rotation().value * engine::Vec3(0, 0, 1);
    const engine::Vec3 from = unit.transform().value->position(), to = other.transform().value->position();
    const glm::vec2 facing = glm::normalize(glm::vec2(ahead.x, ahead.z));
    const glm::vec2 way = glm::normalize(glm::vec2(to.x - from.x, to.z - from.z));
    return glm::dot(facing, way);
}

// Whether an arrow that struck rides on `unit`.
bool StuckIn(GameContext& game, GameEntity unit) {
    for (GameEntity arrow : Members(game, GameMatcher::AllOf({GameMatcher::ProjectileArrow, GameMatcher::Transform})))
        if (arrow.transform().value && arrow.transform().value->parent() == unit.transform().value.get())
            return true;
    return false;
}

// The enemies' attack search names the companion when it stands nearest. A shooter told to attack it must shoot at
// it, or it stands charging and recharging at a target it never shoots and leaves the hero beside it alone.
TEST(UnitShots, EveryEnemyShooterShootsAtTheCompanionItPicked) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 3, .heroLevel = 4});  // the shop's button shows from hero level 4 on
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_open.playtest")) << driver.failureText();
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_tutor_animal.playtest"))
        << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    std::vector<GameEntity> animals;
    for (GameEntity a : Members(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::ActivateAnimal})))
        if (a.activateAnimal().value && a.isAlive())
            animals.push_back(a);
    ASSERT_EQ(animals.size(), 1u) << "the chosen companion goes along";
    GameEntity animal = animals.front();
    const int aimedAt = animal.hashCode().value;
    const auto shotsAtTheAnimal = [&] {
        int shots = 0;
        for (GameEntity p :
             Members(game, GameMatcher::AllOf({GameMatcher::Projectile, GameMatcher::ProjectileTargetId})))
            shots += p.projectileTargetId().value == aimedAt;
        return shots;
    };

    struct Shooter {
        const char* kind;
        engine::ecs::SlotMatcher flag;
        bool hurts;  // an arrow strikes its one target; flasks and spit burst among the hero's side and spare animals
    };
    const Shooter shooters[] = {
        {"archer", GameMatcher::Archer, true},
        {"witch", GameMatcher::Witch, false},
        {"ghast", GameMatcher::Ghast, false},
    };
    for (const Shooter& s : shooters) {
        SCOPED_TRACE(s.kind);
        const auto kind = Members(game, units::LivingEnemies().AllOf({s.flag}));
        ASSERT_FALSE(kind.empty()) << "the beach's second stage has one";
        GameEntity shooter = kind.front();
        // Away from its post and looking away from the camp, a shooter holding the companion as its target turns
        // to face it.
        shooter.isMoveStateOnWaitPoint(false);
        shooter.ReplaceRotation(engine::Quat(1, 0, 0, 0));
        shooter.ReplaceAttackRangeTarget(aimedAt);
        driver.RunFrames(1);
        EXPECT_GT(FlatFacing(shooter, animal), 0.99f) << "the shooter faces the companion";

        const int before = animal.health().value;
        const int shotsBefore = shotsAtTheAnimal();
        shooter.ReplaceAccuracyCurve(engine::Curve::Constant(0));
        shooter.ReplaceAttackRangeTarget(aimedAt);
        shooter.isAttack(true);
        driver.RunFrames(2);
        EXPECT_EQ(shotsAtTheAnimal(), shotsBefore + 1) << "one shot flies at the companion";
        EXPECT_FALSE(shooter.hasAttackRangeTarget()) << "the shooter is free to search again";
        int lowest = before;
        for (int frame = 0; frame < 120; ++frame) {
            driver.RunFrames(1);
            lowest = std::min(lowest, animal.health().value);
        }
        if (s.hurts) {
            EXPECT_LT(lowest, before) << "the arrow reached the companion";
            EXPECT_TRUE(StuckIn(game, animal)) << "the arrow sticks in the companion";
        } else {
            EXPECT_EQ(lowest, before) << "the burst spares the companion";
        }
    }
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_TRUE(
        Members(game, GameMatcher::AllOf({GameMatcher::Projectile, GameMatcher::RequestCreateGameElement})).empty())
        << "no shot is left waiting to fly";
}

}  // namespace
