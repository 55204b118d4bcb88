/*
 * Turns changes on game entities into values on HUD and map entities, which the views listening
 * there then draw. A rule wakes when its component is added, drops the entities its filter
 * refuses, and writes to the members of a UI group with Replace calls. Two of the bar rules share
 * one formula, fed by the profile's stage and by live counts of enemies; stage totals come through
 * a callback handed in at construction. The rule classes sit in an unnamed namespace, so other
 * code gets them through the Make functions at the end.
 */
#include "ui/hud/progress_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "ui/hud/map_config.h"
#include "ui/ui_tools.h"

namespace progress_systems {

// At stage 1 of 3, counted from 0, with 2 of 4 enemies dead, the share is 1/3 and the result 1/3 +
// 1/3 / 4 x 2 = 0.5. The result stays within 0 to 1 while stage is below stages and dead is at
// most enemies; nothing clamps it here.
float Progress(int stages, int stage, int enemies, int dead) {
    // A level table without the row counts as one stage, so the bar never divides by nothing.
    const float share = 1.0f / static_cast<float>(stages > 0 ? stages : 1);
    // Without this check, no enemies would mean infinity times zero, which is not a number, and
    // that would travel on to the slider.
    const float enemyTerm = enemies == 0 ? 0.0f : share / static_cast<float>(enemies) * static_cast<float>(dead);
    return static_cast<float>(stage) * share + enemyTerm;
}

namespace {

using engine::ecs::Matcher;

// The defaults describe the first stage of a one-stage level, which is what the bar falls back on
// when there is no profile.
struct StageOf {
    int stages = 1;
    int stage = 0;
};

// Takes the row and stage from the profile and the total from the callback. An empty callback
// counts as one stage, because calling an empty std::function throws.
StageOf Where(GameContext& game, const StageCount& count, bool bonus) {
    GameEntity profile = game.userDataEntity();
    StageOf at;
    if (profile.null())
        return at;
    if (bonus) {
        // A bonus level has its own row counter and leaves the stage at 0; the profile's stage
        // number is read for regular levels alone.
        const int row = profile.hasUserDataBonusLevel() ? profile.userDataBonusLevel().Value : 0;
        at.stages = count ? count(true, row) : 1;
    } else {
        const int row = profile.hasUserDataGameLevel() ? profile.userDataGameLevel().value : 0;
        at.stages = count ? count(false, row) : 1;
        at.stage =
            profile.hasUserDataLevelNumberOfCurrentStage() ? profile.userDataLevelNumberOfCurrentStage().value : 0;
    }
    return at;
}

// Holds what the two rules built on Progress need: the bars to write to and the two enemy groups
// whose sizes are the formula's counts. The derived class chooses the trigger.
class ProgressRule : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    ProgressRule(GameContext& game, UiContext& ui, engine::ecs::Trigger trigger, StageCount stages)
        : ReactiveSystem(game, std::move(trigger)),
          stages_(std::move(stages)),
          bars_(ui, UiMatcher::UIProgressBar),
          enemies_(game, GameMatcher::Enemy),
          dead_(game, Matcher(GameMatcher::Enemy).NoneOf({GameMatcher::Alive})) {}
    // The bar's value at that stage with the enemies dead so far.
    float ProgressAt(const StageOf& at) const {
        return Progress(at.stages, at.stage, static_cast<int>(enemies_.size()), static_cast<int>(dead_.size()));
    }
    StageCount stages_;
    UiGroup bars_;
    // Counts the dead along with the living, so the total does not shrink with a kill as long as
    // the killed entity keeps its Enemy component.
    GameGroup enemies_;
    // Enemies without Alive. They are a subset of enemies_, so the dead share cannot pass 1.
    GameGroup dead_;
};

// Works the value out afresh from the groups instead of adding up the batch, so five deaths at
// once cost one write per bar and a repeated trigger cannot count an enemy twice.
class UILevelProgressOnEnemyDeathReactSystem final : public ProgressRule {
public:
    UILevelProgressOnEnemyDeathReactSystem(GameContext& game, UiContext& ui, StageCount stages)
        : ProgressRule(game, ui, GameMatcher::Death.Added(), std::move(stages)) {}

private:
    bool Filter(GameEntity e) const override { return e.isEnemy(); }
    void Execute(GameEntities) override {
        // The entities that woke the rule are enemies, so the level's type is asked of the
        // context; the load rule below reads it from the level entity itself.
        const bool bonus = LevelTypeOf(context()) == LevelType::Bonus;
        const float value = ProgressAt(Where(context(), stages_, bonus));
        for (UiEntity bar : Members(bars_))
            bar.ReplaceUIProgressBarValue(value);
    }
};

// A new level or stage: the bar learns the stage count, and a full bar left from the last level starts empty.
class UILevelProgressOnLoadAndStageChangingReactSystem final : public ProgressRule {
public:
    UILevelProgressOnLoadAndStageChangingReactSystem(GameContext& game, UiContext& ui, StageCount stages)
        : ProgressRule(game, ui, GameMatcher::Level.Added(), std::move(stages)) {}

private:
    bool Filter(GameEntity e) const override { return e.isLevel(); }
    void Execute(GameEntities levels) override {
        for (GameEntity level : levels) {
            const StageOf at = Where(context(), stages_, level.isBonusLevel());
            bool reset = false;
            for (UiEntity bar : Members(bars_)) {
                bar.ReplaceUIProgressReplaceFlags(at.stages);
                const float shown = bar.hasUIProgressBarValue() ? bar.uIProgressBarValue().value : 0.0f;
                // Zero is forced at the first stage of a level with two or more stages when a bar
                // stood above 0.99. If, say, 4 dead of 4 enemies were still in the groups, a
                // two-stage level would otherwise open at 0.5.
                reset = reset || (at.stage == 0 && at.stages >= 2 && shown > 0.99f);
                bar.ReplaceUIProgressBarValue(reset ? 0.0f : ProgressAt(at));
            }
        }
    }
};

// Passes on how many villagers are still locked; the views subtract that from their maximum to
// show the freed ones.
class UIPlayerVillagerExecuteSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIPlayerVillagerExecuteSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::LockedVillagerCounter.Added()),
          counters_(ui, UiMatcher::UIPlayerVillager),
          flags_(game, GameMatcher::AllOf({GameMatcher::WinnerFlag, GameMatcher::LockedVillagerCounter})) {}

private:
    bool Filter(GameEntity) const override { return GameStarted(context()); }
    void Execute(GameEntities changes) override {
        for (std::size_t i = 0; i < changes.size(); ++i)
            for (UiEntity counter : Members(counters_))
                for (GameEntity flag : Members(flags_))
                    counter.ReplaceUIPlayerVillagerValue(flag.lockedVillagerCounter().value);
    }
    UiGroup counters_;
    // The value shown is read from these entities, which hold WinnerFlag beside the counter, and
    // not from the entity that changed.
    GameGroup flags_;
};

// After a won level the map shows the page of the island just cleared.
class UIMapLevelFinishReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIMapLevelFinishReactiveSystem(GameContext& game, UiContext& ui, const MapConfig& map)
        : ReactiveSystem(game, GameMatcher::UserDataGameLevelForUI.Added()),
          map_(map),
          maps_(ui, UiMatcher::AllOf({UiMatcher::UIMap, UiMatcher::UIMapCurrentIndex, UiMatcher::UIMapIslandCount})),
          points_(ui, UiMatcher::UIMapPoint) {}

private:
    // Level 1 means no island has been cleared yet. The bound also keeps level - 2 in Execute from
    // going below zero.
    bool Filter(GameEntity e) const override {
        return e.isUserData() && e.hasUserDataGameLevelForUI() && e.userDataGameLevelForUI().value > 1;
    }
    void Execute(GameEntities profiles) override {
        const int n = static_cast<int>(map_.MapPoints.size());
        // An empty map would make the remainder below a division by zero.
        if (n == 0)
            return;
        for (GameEntity profile : profiles) {
            const int level = profile.userDataGameLevelForUI().value;
            for (UiEntity map : Members(maps_)) {
                const int perPage = map.uIMapIslandCount().value > 0 ? map.uIMapIslandCount().value : 1;
                // The profile already names the next level, so the cleared island is level - 2,
                // counted from 0 and wrapping round. With 9 islands, level 2 gives 0, level 10
                // gives 8 and level 11 gives 0 again.
                const int cur = std::max(0, (level - 2) % n);
                map.ReplaceUIMapCurrentIndex(cur);
                // Integer division finds the page's first island: cur 4 with 3 to a page gives 3.
                const int start = cur / perPage * perPage;
                const bool lastOfPage = cur == start + perPage - 1;
                for (UiEntity point : Members(points_)) {
                    engine::SceneObject* object = ui_tools::ObjectOf(point);
                    if (object == nullptr)
                        continue;
                    // A point's place among its siblings is its island number, so reordering the
                    // points in the scene changes which island each stands for.
                    const int k = object->transform().siblingIndex();
                    // Normally the whole page shows: cur 4 with 3 to a page shows 3, 4 and 5. On a
                    // page's last island the window slides to take in the next one, so cur 5 shows
                    // 4, 5 and 6.
                    const bool shown = lastOfPage ? (k >= cur - 1 && k <= cur + 1) || (cur == 8 && k == 0)
                                                  : k >= start && k < start + perPage;
                    point.ReplaceSetActive(shown);
                    if (k < n) {
                        const MapPoint& island = map_.MapPoints[static_cast<std::size_t>(k)];
                        // Islands past the cleared one are still contaminated. After the last
                        // island the next level wraps to the first, so that one turns contaminated
                        // again.
                        const bool dirty = (k == 0 && cur == n - 1) || k > cur;
                        point.ReplaceUIMapPointIslandImage(k == 0 && cur == n - 1 ? map_.MapPoints[0].ContiminatedIsland
                                                           : dirty                ? island.ContiminatedIsland
                                                                                  : island.CleanIsland);
                    }
                    // True during the first pass over the islands; with 9 of them it turns false
                    // from level 10 on.
                    point.ReplaceUIMapPointOptionImageShowing(level <= n);
                }
            }
        }
    }
    // Held by reference, so the config must outlive the rule.
    const MapConfig& map_;
    UiGroup maps_;
    UiGroup points_;
};

// Older rules the interface list leaves out (the newer bar they fed is not placed): the bar as the share of the
// stage's enemies killed, and the stage total from the level table.
class UpdateLevelProgressEnemyChangeReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UpdateLevelProgressEnemyChangeReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::ListOfDeathEnemy.Added()), bars_(ui, UiMatcher::UIProgressBar) {}

private:
    // Execute reads the list without checking for it, so the filter must.
    bool Filter(GameEntity e) const override { return e.isUserData() && e.hasListOfDeathEnemy(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            // This bar spans one stage's enemies alone: 3 killed of 4 gives 0.75 whatever the
            // stage, where Progress would scale it by the stage's share. A missing or zero total
            // leaves the bar empty.
            const int enemies =
                profile.hasUserDataCurrentEnemyOnLevel() ? profile.userDataCurrentEnemyOnLevel().value : 0;
            const float killed = static_cast<float>(profile.listOfDeathEnemy().value.size());
            for (UiEntity bar : Members(bars_))
                bar.ReplaceUIProgressBarValue(enemies > 0 ? killed / static_cast<float>(enemies) : 0.0f);
        }
    }
    UiGroup bars_;
};

// Sends just the total. The current stage reaches UILevelProgressViewNew through its own listener
// on the profile.
class UpdateLevelProgressStageChangeReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UpdateLevelProgressStageChangeReactSystem(GameContext& game, UiContext& ui, StageCount stages)
        : ReactiveSystem(game, GameMatcher::UserDataLevelNumberOfCurrentStage.Added()),
          stages_(std::move(stages)),
          bars_(ui, UiMatcher::UIProgressBar) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData(); }
    void Execute(GameEntities) override {
        const StageOf at = Where(context(), stages_, false);
        for (UiEntity bar : Members(bars_))
            bar.ReplaceUIProgressReplaceTotalStage(at.stages);
    }
    StageCount stages_;
    UiGroup bars_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeUpdateLevelProgressEnemyChangeReact(GameContext& game, UiContext& ui) {
    return std::make_unique<UpdateLevelProgressEnemyChangeReactSystem>(game, ui);
}
std::unique_ptr<engine::ecs::ISystem> MakeUpdateLevelProgressStageChangeReact(GameContext& game, UiContext& ui,
                                                                              StageCount stages) {
    return std::make_unique<UpdateLevelProgressStageChangeReactSystem>(game, ui, std::move(stages));
}

std::unique_ptr<engine::ecs::ISystem> MakeUILevelProgressOnEnemyDeathReact(GameContext& game, UiContext& ui,
                                                                           StageCount stages) {
    return std::make_unique<UILevelProgressOnEnemyDeathReactSystem>(game, ui, std::move(stages));
}
std::unique_ptr<engine::ecs::ISystem> MakeUILevelProgressOnLoadAndStageChangingReact(GameContext& game, UiContext& ui,
                                                                                     StageCount stages) {
    return std::make_unique<UILevelProgressOnLoadAndStageChangingReactSystem>(game, ui, std::move(stages));
}
std::unique_ptr<engine::ecs::ISystem> MakeUIPlayerVillagerExecute(GameContext& game, UiContext& ui) {
    return std::make_unique<UIPlayerVillagerExecuteSystem>(game, ui);
}
std::unique_ptr<engine::ecs::ISystem> MakeUIMapLevelFinishReactive(GameContext& game, UiContext& ui,
                                                                   const MapConfig& map) {
    return std::make_unique<UIMapLevelFinishReactiveSystem>(game, ui, map);
}

}  // namespace progress_systems
