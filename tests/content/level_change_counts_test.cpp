// A level change in the running game takes the camp's warriors away without a death; the next stage must then count
// only the bots that are really there, and the cursed ground must not start its animation again on every load.
#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "root/driver/application_session.h"
#include "root/driver/driver.h"

namespace {

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

int AliveBots(GameContext& game) {
    return static_cast<int>(
        game.GetGroup(GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Alive})).size());
}

// What the game believes of its bots: a missing count stands for none.
int CountedBots(GameContext& game) {
    GameEntity current = game.currentGameEntity();
    return current.hasAliveBotsCount() ? current.aliveBotsCount().value : 0;
}

// The cursed ground animates only when a battle ends; a load that wrongly ended one would start that animation on
// every cube, so a load after the camp's warriors have been out must leave as many tweens running as one before.
TEST(LevelChange, TheNextStageCountsOnlyItsOwnBotsAndStartsNoGroundTweens) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    GameContext& saved = driver.game()->contexts().game;
    saved.userDataEntity().ReplaceUserDataGameLevel(3);
    saved.userDataEntity().systemTriggerSaveData(true);
    driver.Do("wait 0.5s");
    driver.Do("restart 60");
    driver.Do("wait 4s");
    driver.Do("tap PlayButton");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    auto& tweens = driver.game()->runtime().world().service<engine::TweenManager>();
    auto reload = [&] {
        game.CreateEntity().eventLoadNextGameLevel(true);
        driver.Do("wait 1s");
    };

    reload();
    ASSERT_EQ(AliveBots(game), 0) << "the camp has sent nobody yet";
    const size_t tweensWithoutBots = tweens.LiveCount();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (int waited = 0; waited < 30 && AliveBots(game) == 0; ++waited)
            driver.Do("wait 1s");
        ASSERT_GT(AliveBots(game), 0) << "the camp has sent its warriors";
        ASSERT_EQ(CountedBots(game), AliveBots(game));
        reload();
        EXPECT_EQ(CountedBots(game), AliveBots(game)) << "warriors taken by the load are no longer counted";
        // A pooled warrior keeps its own tween or two for its next turn; the ground would add one for every cube.
        EXPECT_LT(tweens.LiveCount(), tweensWithoutBots + 10) << "the load ended no battle";
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
