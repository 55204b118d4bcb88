// The hand-laid stages of the shipped game, each loaded from a save that stands at its row: its squads and enemies
// come alive beyond the guard radius, its villagers sit in their cages with their trades, its flag waits shut, and
// its rock or walls shape the way. (That what a player must reach is reachable is checked on every level as written,
// in content_locks_test.cpp.) A stage loaded again and again leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/look/level_look.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

#include "finger.h"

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
    driver_test::StartOnRow(driver, {.row = stage.row});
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

    EXPECT_EQ(MemberCount(game, GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadAlive})),
              stage.squads);
    const auto enemies = Members(game, units::LivingEnemies());
    ASSERT_EQ(enemies.size(), static_cast<size_t>(stage.enemies));
    for (GameEntity enemy : enemies) {
        EXPECT_GT(enemy.originalPoint().value.z, 10.0f) << "every post lies beyond the guard radius";
        EXPECT_GT(enemy.transform().value->position().z, 10.0f) << "and every enemy stands at it";
    }
    std::vector<VillagerType> caged;
    for (GameEntity villager : Members(game, GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::LockedVillager})))
        caged.push_back(villager.villagerType().Value);
    EXPECT_EQ(caged, stage.villagers);

    const auto flags = Members(game, GameMatcher::WinnerFlag);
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
    driver_test::StartOnRow(driver, {.row = 3});
    if (HasFatalFailure())
        return;
    GameContext& game = driver.game()->contexts().game;
    engine::World& world = driver.game()->runtime().world();
    auto& tweens = world.service<engine::TweenManager>();
    // The camp's warriors come from a pool that keeps each one's bar and tweens for its next turn; they are no part
    // of the stage, so here the camp sends none.
    const auto spawners = Members(game, GameMatcher::BotUnitPrefab);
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

// A stretch of play over a level's end and a stage's: the camp's glider flies a strike whose bombs fall among the
// squads; the flag of level 7's last stage is taken, the victory screen goes on to level 8 and its first stage, whose
// flag leads down the road to its second stage. Then the profile is set back to level 7's last stage, and the same
// round is played again. From the second round on, the scene holds as many objects and live tweens as before.
TEST(AuthoredStages, RoundsOfStagesAndLevelsWonWithStrikesLeaveNoObjectOrTweenBehind) {
    constexpr int kLastOfLevel7 = 19;
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = kLastOfLevel7, .heroLevel = 10}, true);
    GameContext& game = driver.game()->contexts().game;
    engine::World& world = driver.game()->runtime().world();
    auto& tweens = world.service<engine::TweenManager>();
    const auto spawners = Members(game, GameMatcher::BotUnitPrefab);
    for (GameEntity spawner : spawners)  // the camp's pooled warriors are no part of a stage, as above
        spawner.RemoveBotUnitPrefab();

    // Frames in which a bomb lay exploded on the ground, this round.
    int landedBombFrames = 0;
    auto strike = [&] {
        landedBombFrames = 0;
        GameEntity airport = FirstMember(game, GameMatcher::ElytraAirport);
        ASSERT_FALSE(airport.null());
        airport.isElytraNeedToActivate(true);  // what the airport's zone does for a hero who stops in it
        driver.RunFrames(2);
        ASSERT_TRUE(ElytraStrikeActive(airport)) << "no strike started";
        // The cross is steered onto the first living enemy until the glider has dropped its load and landed.
        for (int frame = 0; frame < 60 * 60 && ElytraStrikeActive(airport); ++frame) {
            landedBombFrames += MemberCount(game, GameMatcher::AllOf({GameMatcher::ElytraProjectile,
                                                                      GameMatcher::ElytraProjectileHitDamageTrigger}));
            GameEntity cross = FirstMember(game, GameMatcher::ElytraTargetCross);
            const auto enemies = Members(game, units::LivingEnemies());
            if (cross.null() || enemies.empty()) {
                driver.LiftFinger();
                driver.RunFrames(1);
                continue;
            }
            const engine::Vec3 from = ScenePosition(cross);
            engine::Vec3 to = ScenePosition(enemies.front());
            to.y = from.y;
            to.x += frame % 2 == 0 ? 0.3f : -0.3f;  // a thumb never holds quite still
            driver.HoldStickAlong(from, to);
        }
        driver.LiftFinger();
        EXPECT_FALSE(ElytraStrikeActive(airport)) << "the strike never ended";
    };
    auto takeTheFlag = [&] { game.CreateEntity().requestCapturedWinnerFlag(true); };  // the flag's view does this
    auto profile = [&] { return game.userDataEntity(); };

    std::vector<int> objects;
    std::vector<std::size_t> live;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        strike();
        EXPECT_GT(landedBombFrames, 0) << "no bomb fell";
        takeTheFlag();
        // The victory screen offers to multiply the reward for an advert; declined, it shows the way on.
        ASSERT_TRUE(finger::TapWhenShown(driver, "MultiplierOffer/Reject", 20)) << "the victory screen did not show";
        ASSERT_TRUE(finger::TapWhenShown(driver, "ContinueButton", 20)) << "no way on from the victory screen";
        ASSERT_TRUE(finger::TapWhenShown(driver, "PlayButton", 20)) << "the next level's menu did not show";
        driver.Do("wait 3s");
        ASSERT_EQ(profile().userDataGameLevel().value, kLastOfLevel7 + 1);
        ASSERT_EQ(profile().userDataGameLevelNumber().value, 8);
        takeTheFlag();
        driver.Do("wait 12s");
        ASSERT_EQ(profile().userDataGameLevel().value, kLastOfLevel7 + 2);
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        objects.push_back(world.objectCount());
        live.push_back(tweens.LiveCount());
        profile().ReplaceUserDataGameLevel(kLastOfLevel7);
        profile().ReplaceUserDataGameLevelNumber(7);
        driver.Do("wait 1s");
    }
    for (std::size_t i = 2; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i], objects[1]) << "scene objects after round " << i;
        EXPECT_EQ(live[i], live[1]) << "live tweens after round " << i;
    }
}

}  // namespace
