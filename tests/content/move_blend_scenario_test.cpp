// The move blend of every fighter in the shipped game follows its measured speed, frame by frame, through a battle
// in which units stand, walk, strike and fall: a speed kept from one frame to the next is not sent again, so this is
// what shows that the animators still hold the speed the rules measured.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/ecs/members.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/model/unit.h"
#include "root/driver_test_support.h"

namespace {

// Fighters whose blend differs from their ratio this frame; each one named.
std::string StaleBlends(GameContext& game) {
    std::string stale;
    const auto fighters =
        Members(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::VelocityRatio, GameMatcher::UnitView})
                          .AnyOf({GameMatcher::Bot, GameMatcher::Enemy}));
    for (GameEntity unit : fighters) {
        const Unit* view = unit.unitView().value.get();
        const UnitAnimation* animation = view != nullptr ? view->animations.get() : nullptr;
        const engine::Animator* animator =
            animation != nullptr ? animation->object().GetBehaviour<engine::Animator>() : nullptr;
        if (animator == nullptr)
            continue;
        const float blend = animator->GetFloat(unit.isDragon() ? "MoveZ" : "Move");
        if (blend != unit.velocityRatio().value)
            stale += view->object().name() + " ";
    }
    return stale;
}

TEST(MoveBlendScenario, EveryFightersBlendHoldsItsMeasuredSpeedThroughTheFirstBattle) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "first_building.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    // As the pad's script plays it: the tap, then the hero follows the bots; the frames between are checked.
    int walked = 0;
    for (const char* step : {"steer 0 0 -4 0.5", "wait 1s", "tap AttackPad", "steer 0 0 16 1", "steer 0 0 20 1"}) {
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
        for (int frame = 0; frame < 180; ++frame) {
            driver.game()->RunFrame();
            ASSERT_EQ(StaleBlends(game), "") << "frame " << frame << " after " << step;
            walked += MemberCount(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Moving}));
        }
    }
    EXPECT_GT(walked, 0) << "the bots marched, so the blends moved";
    EXPECT_LT(game.currentGameEntity().aliveEnemiesCount().value, 20) << "the bots reached the squad and struck";
}

}  // namespace
