// The hand-laid stages of the shipped game, each loaded from a save that stands at its row: its squads and enemies
// come alive beyond the guard radius, its villagers sit in their cages with their trades, its flag waits shut, and
// its rock or walls shape the way. (That what a player must reach is reachable is checked on every level as written,
// in content_locks_test.cpp.) A stage loaded again and again leaves nothing behind.
#include <gtest/gtest.h>

#include <vector>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/look/level_look.h"
#include "game/units/model/unit_services.h"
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

void ExpectLoadsAsLaidOut(const Stage& stage) {
    SCOPED_TRACE(stage.name);
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, stage.row);
    if (::testing::Test::HasFatalFailure())
        return;

    GameContext& game = driver.game()->contexts().game;
    engine::World& world = driver.game()->runtime().world();
    engine::SceneObject* level = world.FindObject(stage.name);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(game.userDataEntity().userDataGameLevel().value, stage.row);
    EXPECT_EQ(game.userDataEntity().userDataCurrentEnemyOnLevel().value, stage.enemies);
    std::vector<LevelGround*> grounds;
    level->GetBehavioursInChildren(grounds, true);
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_GT(grounds.front()->wallCount(), 0) << "each stage has rock or walls that shape the way";

    EXPECT_EQ(engine::ecs::MemberCount(game, Matcher::MakeAllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadAlive})),
              stage.squads);
    const std::vector<GameEntity> enemies = Members(game, units::LivingEnemies());
    ASSERT_EQ(enemies.size(), static_cast<size_t>(stage.enemies));
    for (GameEntity enemy : enemies) {
        EXPECT_GT(enemy.originalPoint().value.z, 10.0f) << "every post lies beyond the guard radius";
        EXPECT_GT(enemy.transform().value->position().z, 10.0f) << "and every enemy stands at it";
    }
    std::vector<VillagerType> caged;
    for (GameEntity villager : Members(game, Matcher::MakeAllOf({GameMatcher::Villager, GameMatcher::LockedVillager})))
        caged.push_back(villager.villagerType().Value);
    EXPECT_EQ(caged, stage.villagers);

    const std::vector<GameEntity> flags = Members(game, GameMatcher::WinnerFlag);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_FALSE(flags.front().availableWinnerFlag().value);
    EXPECT_EQ(flags.front().lockedVillagerCounter().value, static_cast<int>(stage.villagers.size()));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

TEST(AuthoredStages, EachLoadsFromASaveAtItsRowWithItsSquadsVillagersAndFlag) {
    using V = VillagerType;
    const Stage stages[] = {
        {1, "lvl_forest_0", 3, 12, {V::Farmer}},
        {2, "lvl_beach_0", 3, 12, {V::Innkeeper}},
        {3, "lvl_beach_1", 3, 15, {V::Forger, V::Servant}},
    };
    for (const Stage& stage : stages)
        ExpectLoadsAsLaidOut(stage);
}

TEST(AuthoredStages, FromLevelThreeOnEachLoadsFromASaveAtItsRowWithSquadsVillagersAndFlag) {
    using V = VillagerType;
    const Stage stages[] = {
        {4, "lvl_desert_0", 3, 16, {V::Administrator}},
        {5, "lvl_desert_1", 4, 17, {V::Banker, V::Pastor}},
        {6, "lvl_desert_2", 4, 19, {V::Usual, V::Forger}},
        {7, "lvl_canyon_0", 4, 18, {V::Innkeeper}},
        {8, "lvl_canyon_1", 5, 20, {V::Farmer, V::Servant}},
        {9, "lvl_canyon_2", 4, 22, {V::Administrator, V::Banker}},
        {10, "lvl_swamp_0", 4, 20, {V::Pastor, V::Usual}},
        {11, "lvl_swamp_1", 4, 22, {V::Farmer, V::Servant}},
        {12, "lvl_swamp_2", 5, 25, {V::Innkeeper, V::Forger}},
        {13, "lvl_jungle_0", 4, 21, {V::Usual, V::Farmer}},
        {14, "lvl_jungle_1", 5, 24, {V::Servant, V::Banker}},
        {15, "lvl_jungle_2", 5, 26, {V::Pastor, V::Administrator}},
        {16, "lvl_fungal_0", 4, 23, {V::Innkeeper, V::Forger}},
        {17, "lvl_fungal_1", 5, 26, {V::Banker, V::Farmer}},
        {18, "lvl_fungal_2", 5, 27, {V::Usual, V::Servant}},
        {19, "lvl_fungal_3", 6, 30, {V::Administrator, V::Pastor}},
        {20, "lvl_tundra_0", 4, 24, {V::Usual}},
        {21, "lvl_tundra_1", 4, 25, {V::Farmer, V::Banker}},
        {22, "lvl_tundra_2", 5, 27, {V::Servant, V::Pastor}},
        {23, "lvl_tundra_3", 5, 28, {V::Administrator, V::Innkeeper}},
        {24, "lvl_volcano_0", 4, 27, {V::Forger}},
        {25, "lvl_volcano_1", 5, 29, {V::Banker, V::Servant}},
        {26, "lvl_volcano_2", 6, 31, {V::Innkeeper, V::Farmer}},
        {27, "lvl_volcano_3", 6, 33, {V::Pastor, V::Administrator}},
    };
    for (const Stage& stage : stages)
        ExpectLoadsAsLaidOut(stage);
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
    const auto spawners = engine::ecs::Members(game, GameMatcher::BotUnitPrefab);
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
