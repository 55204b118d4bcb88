// Level loading: the profile's first load, the teardown of the old level, the bookkeeping of the new one, the
// start types, the shown level number and the hero-level cap on bonus loads.
#include "levels_test_support.h"

#include "engine/tween/tween_manager.h"

namespace levels_test {
namespace {

using engine::ecs::Matcher;

class LevelLoading : public LevelsTest {
protected:
    // What the units feature does with the level's enemies: it makes them and spends the counter.
    void SpendEnemies() {
        if (contexts.game.hasEnemySpawnCounter())
            contexts.game.enemySpawnCounterEntity().Destroy();
        for (GameEntity e : Members(contexts.game, GameMatcher::RequestCreateGameElement))
            e.Destroy();
    }
    void Reload() {
        SpendEnemies();
        Load();
    }
    void SetUp() override {
        AddTemplate("stage_a", StageText("stage_a", 3));
        AddTemplate("stage_b", StageText("stage_b", 0));
        AddStage("stage_a", 0, 0, 1, 3, 2);
        AddStage("stage_b", 1, 0, 2, 0, 4);
        AddStage("stage_a", 1, 1, 2, 3, 4);
    }
};

TEST_F(LevelLoading, TheLoadedProfileLoadsItsRowWithTheLevelsNumbersAndStartTypes) {
    Start();
    GameEntity p = profile();
    ASSERT_EQ(MemberCount(contexts.game, GameMatcher::Level), 1);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::WinnerFlag), 1);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadAlive})), 1);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::RequestCreateGameElement), 3);
    GameEntity request = FirstMember(contexts.game, GameMatcher::RequestCreateGameElement);
    // A request carries its own unit's levels, none for these stand-ins; the shipped enemies' levels are checked
    // where they are played.
    EXPECT_EQ(request.weaponLevel().value, 0);
    EXPECT_EQ(request.armorLevel().value, 0);
    EXPECT_EQ(contexts.game.enemySpawnCounterEntity().enemySpawnCounter().value, 3);
    EXPECT_EQ(p.userDataGameLevelCount().value, 1);
    EXPECT_EQ(p.userDataCurrentEnemyOnLevel().value, 3);
    EXPECT_EQ(p.userDataMaxPlayerLevelOnGameLevel().value, 2);
    EXPECT_TRUE(p.userDataLastStageOfLevel().value);
    EXPECT_EQ(p.userDataGameLevelForUI().value, 1);
    EXPECT_EQ(p.userDataGameLevelStartType().value, "new_game");
    EXPECT_EQ(p.userDataBonusLevelStartType().value, "new_bonus");
    EXPECT_TRUE(p.firstCleanupComplete().value);
}

// A level without enemies leaves no spawn counter, so the next level's is the only one.
TEST_F(LevelLoading, ALevelWithoutEnemiesMakesNoSpawnCounterAndTheNextLoadStillWorks) {
    Start();
    profile().ReplaceUserDataGameLevel(1);
    contexts.game.enemySpawnCounterEntity().Destroy();  // the units feature spends it
    Load();
    EXPECT_EQ(profile().userDataGameLevelNumber().value, 1);
    EXPECT_FALSE(contexts.game.hasEnemySpawnCounter());
    EXPECT_FALSE(profile().userDataLastStageOfLevel().value);
    profile().ReplaceUserDataGameLevel(2);
    Load();
    EXPECT_EQ(contexts.game.enemySpawnCounterEntity().enemySpawnCounter().value, 3);
    EXPECT_EQ(profile().userDataGameLevelStage().value, 1);
}

TEST_F(LevelLoading, ALaterLoadStartsANewGameUnlessABonusLevelWasVisited) {
    Start();
    profile().ReplaceUserDataGameLevelStartType("continue");
    profile().ReplaceUserDataAlreadyBeenOnBonusLevel(true);
    Reload();
    EXPECT_EQ(profile().userDataGameLevelStartType().value, "continue");
    EXPECT_FALSE(profile().userDataAlreadyBeenOnBonusLevel().value);
    profile().ReplaceUserDataGameLoop(true);
    Reload();
    EXPECT_EQ(profile().userDataGameLevelStartType().value, "new_game_random");
}

// Twenty loads leave the world as they found it: the old level goes before the new one is built.
TEST_F(LevelLoading, RepeatedLoadsLeaveEntitiesObjectsAndTweensLevel) {
    Start();
    Reload();
    SpendEnemies();
    const size_t entities = contexts.game.entityCount();
    const int objects = world.objectCount();
    const size_t tweenCount = tweens.LiveCount();
    for (int i = 0; i < 20; ++i) {
        Load();
        SpendEnemies();
    }
    EXPECT_EQ(contexts.game.entityCount(), entities);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(tweens.LiveCount(), tweenCount);
}

TEST(ShownLevelNumber, FollowsTheFormulaAndNeverReadsPastTheTable) {
    std::vector<LevelInfo> rows(28);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].LevelNumber = static_cast<int>(i / 3);
    struct Case {
        int completed, loaded, shown;
    };
    const Case cases[] = {
        {0, 0, 1},
        {27, 9, 10},
        {28, 9, 11},
        // past the end the table is walked again from its fifth row, seven levels on per lap
        {29, 9, rows[5].LevelNumber + 8},
        {51, 9, rows[27].LevelNumber + 8},
        // one row past the table: reduced once more instead of read out of range
        {52, 9, rows[4].LevelNumber + 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownLevelNumber(c.completed, rows, c.loaded), c.shown) << c.completed;
    const std::vector<LevelInfo> small(4);
    EXPECT_EQ(ShownLevelNumber(40, small, 3), 4);
}

class BonusCap : public LevelLoading {
protected:
    void SetUp() override {
        LevelLoading::SetUp();
        AddTemplate("bonus_a", R"({ "name": "bonus_a", "behaviours": [ { "type": "BonusLevelView",
            "_winnerFlagView": "Flag" } ], "children": [ { "name": "Flag", "behaviours": [ { "type": "WinnerFlagView" } ] } ] })");
        BonusLevelInfo row;
        row.LevelName = "bonus_a";
        bonus.LevelInfos.push_back(row);
    }
    void LoadBonus() {
        profile().ReplaceUserDataLevelType(LevelType::Bonus);
        Load();
    }
};

TEST_F(BonusCap, ABonusLoadLowersTheHeroToTheCapOutsideLoopedPlayOnly) {
    Start();
    profile().ReplaceUserDataPlayerLevel(5);
    SpendEnemies();
    LoadBonus();
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::AllOf({GameMatcher::Level, GameMatcher::BonusLevel})), 1);
    EXPECT_EQ(profile().userDataPlayerLevel().value, 2);
    EXPECT_TRUE(profile().isBonusLevelLaunch());
    profile().ReplaceUserDataPlayerLevel(5);
    profile().ReplaceUserDataGameLoop(true);
    LoadBonus();
    EXPECT_EQ(profile().userDataPlayerLevel().value, 5);
    EXPECT_EQ(profile().userDataBonusLevelStartType().value, "new_bonus");
}

}  // namespace
}  // namespace levels_test
