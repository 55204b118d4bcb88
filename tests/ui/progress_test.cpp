// The level progress bar and the island map.
#include "core/common/core_test_support.h"
#include "ui/hud/map_config.h"
#include "ui/hud/progress_systems.h"
#include "ui/hud/ui_map_hud.h"

namespace core_test {
namespace {

// Checks the progress formula by direct calls, then the rules that write the level bar and the
// rule that picks the visible islands of the map. The rule tests change the user data or add a
// level entity, run the systems and read the values left on UI entities. Stage counts come from
// small lambdas, so no level table is needed, and each test adds just the rule it is about.
TEST(Progress, CountsStagesBehindAndTheShareOfThisStagesEnemiesDown) {
    struct Case {
        int stages, stage, enemies, dead;
        float expected;
    };
    // A stage is worth 1/stages, and the dead share fills the current one: stage 1 of 4 with 5 of
    // 10 dead gives 0.25 + 0.5/4 = 0.375. No enemies counts as no share, and 0 stages is treated
    // as one, so 1 of 2 dead gives 0.5.
    for (Case c : {Case{4, 0, 0, 0, 0.0f}, Case{4, 1, 10, 5, 0.375f}, Case{1, 0, 4, 4, 1.0f}, Case{0, 0, 2, 1, 0.5f}})
        EXPECT_FLOAT_EQ(progress_systems::Progress(c.stages, c.stage, c.enemies, c.dead), c.expected)
            << c.stages << " stages, stage " << c.stage << ", " << c.dead << "/" << c.enemies;
}

class ProgressTest : public CoreTest {
protected:
    ProgressTest() {
        contexts.game.isStaticCurrentGame(true);
        contexts.game.isUserData(true);
        profile = contexts.game.userDataEntity();
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddUserDataGameLevel(0);
        profile.AddUserDataLevelNumberOfCurrentStage(0);
        bar = contexts.ui.CreateEntity();
        bar.isUIProgressBar(true);
        bar.AddUIProgressBarValue(0);
    }
    GameEntity profile;
    UiEntity bar;
    engine::ecs::Systems systems;
};

TEST_F(ProgressTest, ALoadedFirstStageEmptiesAFullBarOnlyWhenTheLevelHasStages) {
    for (int stages : {3, 1}) {
        engine::ecs::Systems list;
        list.Add(progress_systems::MakeUILevelProgressOnLoadAndStageChangingReact(
            contexts.game, contexts.ui, [stages](bool, int) { return stages; }));
        bar.ReplaceUIProgressBarValue(1.0f);
        GameEntity enemy = contexts.game.CreateEntity();
        enemy.isEnemy(true);  // dead: the full bar of the level just won
        // The new level entity sets the rule off, so it is made after the rule is in the list.
        contexts.game.CreateEntity().isLevel(true);
        Execute(list);
        // Progress for stage 0 of 3 with its one enemy dead would be about 0.33, so the 0 shows
        // the bar being emptied outright. With a single stage the 1.0 set above stays.
        EXPECT_FLOAT_EQ(bar.uIProgressBarValue().value, stages == 3 ? 0.0f : 1.0f) << stages << " stages";
        EXPECT_EQ(bar.uIProgressReplaceFlags().value, stages);  // one frame: the flags are drawn from it
        Finish(list);
        enemy.Destroy();
    }
}

TEST_F(ProgressTest, TheLeftOutKillRuleWouldFillByTheShareOfEnemiesKilled) {
    systems.Add(progress_systems::MakeUpdateLevelProgressEnemyChangeReact(contexts.game, contexts.ui));
    profile.AddUserDataCurrentEnemyOnLevel(4);
    profile.AddListOfDeathEnemy(std::vector<SavableDeathEnemy>(1));
    Frame(systems);
    EXPECT_FLOAT_EQ(bar.uIProgressBarValue().value, 0.25f);
}

TEST_F(ProgressTest, TheLeftOutStageRuleWouldWriteTheStageCountOfTheMainTablesRow) {
    systems.Add(progress_systems::MakeUpdateLevelProgressStageChangeReact(
        contexts.game, contexts.ui, [](bool bonus, int row) { return bonus ? 99 : row + 3; }));
    profile.ReplaceUserDataGameLevel(2);
    profile.ReplaceUserDataLevelNumberOfCurrentStage(1);
    Frame(systems);
    // Row 2 gives 2 + 3 = 5. The bonus table would give 99, and the stage number taken for the row
    // would give 4.
    EXPECT_EQ(bar.uIProgressReplaceTotalStage().value, 5);
}

class MapTest : public CoreTest {
protected:
    MapTest() {
        config.Count = 5;
        config.MapPoints.resize(10);
        for (int k = 0; k < 10; ++k) {
            UiEntity point = contexts.ui.CreateEntity();
            engine::SceneObject& object = world.CreateObject("Island");
            object.AddBehaviour<engine::UiRect>();
            auto& view = object.AddBehaviour<UIMapPoint>();
            view.Init(point);
            points.push_back(point);
        }
        map = contexts.ui.CreateEntity();
        map.isUIMap(true);
        map.AddUIMapCurrentIndex(0);
        map.AddUIMapIslandCount(config.Count);
        contexts.game.isUserData(true);
        systems.Add(progress_systems::MakeUIMapLevelFinishReactive(contexts.game, contexts.ui, config));
    }
    std::vector<int> Shown(int levelForUi) {
        contexts.game.userDataEntity().ReplaceUserDataGameLevelForUI(levelForUi);
        Frame(systems);
        std::vector<int> shown;
        for (int k = 0; k < 10; ++k)
            if (points[static_cast<std::size_t>(k)].setActive().value)
                shown.push_back(k);
        return shown;
    }
    // Declared before systems, so it is destroyed after the rule that was given it.
    MapConfig config;
    std::vector<UiEntity> points;
    UiEntity map;
    engine::ecs::Systems systems;
};

TEST_F(MapTest, ShowsThePageOfTheIslandJustClearedAndItsNeighboursAtAPagesEnd) {
    EXPECT_EQ(Shown(2), (std::vector<int>{0, 1, 2, 3, 4}));
    // The island index is the level minus 2. Level 6 gives 4, the last of a page of five, so only
    // it and its neighbours 3 and 5 show.
    EXPECT_EQ(Shown(6), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(Shown(10), (std::vector<int>{5, 6, 7, 8, 9}));
    // Index 9 ends the last page and has no island after it, which leaves 8 and 9.
    EXPECT_EQ(Shown(11), (std::vector<int>{8, 9}));
    EXPECT_EQ(map.uIMapCurrentIndex().value, 9);
    // Index 10 is past the ten islands and wraps to 0, so the first page shows again.
    EXPECT_EQ(Shown(12), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(points[0].uIMapPointOptionImageShowing().value) << "past the first round of the chain";
}

}  // namespace
}  // namespace core_test
