// Level 0 of the campaign in the shipped game, played from a new install through the screen and the stick.
#include <gtest/gtest.h>

#include <string>

#include "core/common/current_game.h"
#include "core/tools/game_tools_geometry.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/player/view/player_view.h"
#include "root/app_test_support.h"
#include "root/driver_test_support.h"

namespace {

// The bots take the open wait points as soon as the house is bought, before any battle.
TEST(LevelZeroScenario, TheStarterStackPaysForTheFirstBotHouseAndItsBotsTakeTheWaitPoints) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "first_building.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The silver taken from the starter stack rides on the hero's back: each carried coin hangs from the hero's silver
// stack and moves with the hero, rather than staying where its flight to the screen's corner ended.
TEST(LevelZeroScenario, TakenCoinsRideOnTheHerosBack) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step :
         {"wait 4s", "tap PlayButton", "wait 1s", "steer 3 0 -13 0.8", "wait 2s", "steer 0 0 -8 0.8"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    GameEntity hero = FirstMember(game, GameMatcher::Player);
    ASSERT_TRUE(hero.hasTransform());
    const engine::Vec3 heroAt = hero.transform().value->position();
    const auto carried = Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Silver,
                                                           GameMatcher::StackedMoney, GameMatcher::Transform}));
    ASSERT_EQ(static_cast<int>(carried.size()), game.userDataEntity().userDataSilver().value);
    ASSERT_FALSE(carried.empty());
    for (GameEntity coin : carried) {
        const engine::SceneTransform* t = coin.transform().value.get();
        ASSERT_NE(t->parent(), nullptr);
        EXPECT_EQ(t->parent()->object().name(), "SilverStack");
        EXPECT_LT(GameTools::GetFlatSqrDistance(t->position(), heroAt), 1.0f)
            << "the coin stays within a metre of the hero";
    }
}

// The pad's tap starts the battle: the bots leave the camp over the walkable floor, reach the first squad, and each
// enemy of the meadow's twenty leaves a gold coin as it falls; the hero's aura glows around it as it follows them.
TEST(LevelZeroScenario, ThePadSendsTheBotsAgainstTheFirstSquad) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "first_building.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    const engine::ecs::Matcher gold = GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold});
    const int goldBefore = MemberCount(game, gold);
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "attack_pad.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    const int fallen = 20 - game.currentGameEntity().aliveEnemiesCount().value;
    EXPECT_EQ(MemberCount(game, gold) - goldBefore, fallen) << "one gold coin for each fallen enemy";
    const auto bots = Members(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform}));
    ASSERT_FALSE(bots.empty());
    for (GameEntity bot : bots)
        EXPECT_GT(bot.transform().value->position().z, 0.0f) << "every living bot is out beyond the border";
    // The hero fights beyond the border too, so its aura glows around it, as wide as the aura reaches.
    GameEntity hero = FirstMember(game, GameMatcher::Player);
    ASSERT_TRUE(hero.playerShowBuffRadius().value);
    const engine::ParticleEffect* aura = hero.playerView().value->buffAura.get();
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->object().activeInHierarchy());
    EXPECT_TRUE(aura->isPlaying());
    EXPECT_FLOAT_EQ(aura->settings().startSize.min, hero.playerBuffRadius().value);
}

// The whole level by touch: the battle, the hero's second level, the trader's first speed, the flag, the victory
// screen and the load of level 1. The script checks each step as it goes.
TEST(LevelZeroScenario, ANewPlayerWinsTheMeadowByTouchAlone) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "level0_win.playtest"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The hero's second level brings the trader, and the camera goes to show him while the level-up pause runs. The
// pause is the shorter of the two: the stick stays locked until the reveal is over and its camera has come back.
TEST(LevelZeroScenario, TheTradersRevealKeepsTheStickLockedToItsEnd) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    // The level as the full script plays it, up to the walk back into the camp with twenty gold.
    const std::string script = app_test::ReadFile(driver_test::BesideTest(__FILE__, "level0_win.playtest"));
    const std::size_t camp = script.find("# Back in the camp");
    ASSERT_NE(camp, std::string::npos);
    ASSERT_TRUE(driver_test::Play(driver, script.substr(0, camp)));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    auto stickOn = [&game] {
        for (GameEntity stick : Members(game, GameMatcher::Joystick))
            if (stick.hasJoystickActive() && stick.joystickActive().value)
                return true;
        return false;
    };

    // Into the hero's zone, where the ten gold pay for level 2.
    ASSERT_TRUE(driver.Do("steer -2 0 -7.6 0.4")) << driver.failureText();
    int revealFrames = 0;
    int stickOnInReveal = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        driver.RunFrames(1);
        if (MemberCount(game, GameMatcher::ShowNewUnlockedPlaceTimer) == 0)
            continue;
        ++revealFrames;
        if (stickOn())
            ++stickOnInReveal;
    }
    EXPECT_EQ(HeroLevel(game), 2);
    EXPECT_GT(revealFrames, 2 * 60) << "the trader's reveal did not run";
    EXPECT_EQ(stickOnInReveal, 0) << "frames of the reveal in which the stick steered the hero";
    EXPECT_TRUE(stickOn()) << "the stick came back after the reveal";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
