// The stages of levels 1 and 2 in the shipped game, each loaded from a save that stands at its row: its squads and
// enemies come alive beyond the border, its villagers sit in their cages, its flag waits shut, and its walls stand.
#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/look/level_look.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

using engine::ecs::Matcher;

struct Stage {
    int row;
    const char* name;
    int squads;
    int enemies;
    std::vector<VillagerType> villagers;
};

TEST(AuthoredStages, EachLoadsFromASaveAtItsRowWithItsSquadsVillagersAndFlag) {
    const Stage stages[] = {
        {1, "lvl_forest_0", 3, 12, {VillagerType::Farmer}},
        {2, "lvl_beach_0", 3, 12, {VillagerType::Innkeeper}},
        {3, "lvl_beach_1", 3, 15, {VillagerType::Forger, VillagerType::Servant}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, stage.row);
        if (HasFatalFailure())
            return;

        GameContext& game = driver.game()->contexts().game;
        engine::World& world = driver.game()->runtime().world();
        engine::SceneObject* level = world.FindObject(stage.name);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(game.userDataEntity().userDataGameLevel().value, stage.row);
        EXPECT_EQ(game.userDataEntity().userDataCurrentEnemyOnLevel().value, stage.enemies);

        EXPECT_EQ(Members(game, Matcher::MakeAllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadAlive})).size(),
                  static_cast<size_t>(stage.squads));
        const std::vector<GameEntity> enemies =
            Members(game, Matcher::MakeAllOf({GameMatcher::Enemy, GameMatcher::Unit, GameMatcher::Alive}));
        ASSERT_EQ(enemies.size(), static_cast<size_t>(stage.enemies));
        for (GameEntity enemy : enemies)
            EXPECT_GT(enemy.transform().value->position().z, 10.0f) << "every post lies beyond the guard radius";
        std::vector<VillagerType> caged;
        for (GameEntity villager :
             Members(game, Matcher::MakeAllOf({GameMatcher::Villager, GameMatcher::LockedVillager})))
            caged.push_back(villager.villagerType().Value);
        EXPECT_EQ(caged, stage.villagers);

        const std::vector<GameEntity> flags = Members(game, GameMatcher::WinnerFlag);
        ASSERT_EQ(flags.size(), 1u);
        EXPECT_FALSE(flags.front().availableWinnerFlag().value);
        EXPECT_EQ(flags.front().lockedVillagerCounter().value, static_cast<int>(stage.villagers.size()));

        std::vector<LevelGround*> grounds;
        level->GetBehavioursInChildren(grounds, true);
        ASSERT_EQ(grounds.size(), 1u);
        EXPECT_GT(grounds.front()->wallCount(), 0) << "each stage has rock that shapes the way";
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// Loading the last stage of level 2 again and again in the running game, with its squads, cages and walls, leaves
// no scene object or tween behind.
TEST(AuthoredStages, TwentyReloadsOfAStageLeaveNoObjectOrTweenBehind) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    driver_test::RestartFromSave(driver, [](GameEntity profile) { profile.ReplaceUserDataGameLevel(3); });
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
    GameContext& game = driver.game()->contexts().game;
    engine::World& world = driver.game()->runtime().world();
    auto& tweens = world.service<engine::TweenManager>();
    // The camp's warriors come from a pool that keeps each one's bar and tweens for its next turn; they are no part
    // of the stage, so here the camp sends none.
    std::vector<GameEntity> spawners;
    game.GetEntities(game.GetGroup(GameMatcher::BotUnitPrefab), spawners);
    for (GameEntity spawner : spawners)
        spawner.RemoveBotUnitPrefab();
    auto reload = [&] {
        game.CreateEntity().eventLoadNextGameLevel(true);
        driver.Do("wait 1s");
    };
    // The first reload after the menu still settles the run; count from the second on.
    reload();
    reload();
    const int objects = world.objectCount();
    const size_t tweenCount = tweens.LiveCount();
    for (int i = 0; i < 18; ++i)
        reload();
    EXPECT_NE(world.FindObject("lvl_beach_1"), nullptr);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(tweens.LiveCount(), tweenCount);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
