/*
 * Runs the change from one level to the next as reactive systems that talk through events and the
 * profile entity. A load request destroys the old level's entities, applies a pending level type
 * and raises the clean-up event; on that event either the main or the bonus loader builds the new
 * level and writes its row's numbers to the profile. Both loaders share the build, reset and
 * start-type helpers. The start types are first set when the profile is read, and the first load
 * of a run leaves them as they are.
 */
#include "game/levels/loading/game_levels_systems.h"

#include <string>
#include <utility>

#include "game/levels/tutorial/bonus_tutorial_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/date_time_source.h"
#include "game/levels/bonus/bonus_entry_systems.h"
#include "game/levels/bonus/bonus_level_systems.h"
#include "game/levels/doors/door_systems.h"
#include "game/levels/ground/cursed_ground_systems.h"
#include "game/levels/objects/level_views.h"
#include "game/levels/table/level_tables.h"

namespace {

using engine::ecs::Matcher;

// The callers guard the value with the same has-check, because arguments are evaluated before the
// call and the component may be absent. A missing flag therefore counts as false.
bool Flag(bool has, bool value) {
    return has && value;
}

bool GameLoop(GameEntity profile) {
    return Flag(profile.hasUserDataGameLoop(), profile.hasUserDataGameLoop() && profile.userDataGameLoop().value);
}

bool BonusLoop(GameEntity profile) {
    return Flag(profile.hasUserDataBonusLoop(), profile.hasUserDataBonusLoop() && profile.userDataBonusLoop().value);
}

// The start types of one kind of level: started anew or resumed, each in the random loop or not.
struct StartTypes {
    // The strings are compared by value elsewhere: GameLevelContinueReactSystem looks for the two
    // resumed names of the main set, so a change here has to be made there too.
    const char* fresh;
    const char* freshRandom;
    const char* resumed;
    const char* resumedRandom;
    const char* Pick(bool resume, bool loop) const {
        // For the main set, resume without the loop gives "continue", and a fresh start in the
        // loop gives "new_game_random".
        return resume ? (loop ? resumedRandom : resumed) : (loop ? freshRandom : fresh);
    }
};
constexpr StartTypes kGameStarts{"new_game", "new_game_random", "continue", "continue_random"};
constexpr StartTypes kBonusStarts{"new_bonus", "new_bonus_random", "continue_bonus", "continue_bonus_random"};

// Builds the level from its template; the copy's root view turns it into entities.
void BuildLevel(GameContext& game, const GameLevelsSettings& settings, const std::string& name) {
    // The entity is made before the copy, so a template without a LevelSchema at its root has to
    // give back both the entity and the scene copy before the throw; otherwise an empty level
    // entity and a stray object would stay behind.
    GameEntity level = game.CreateEntity();
    engine::SceneObject& copy = settings.instantiateLevel(name);
    LevelSchema* schema = copy.GetBehaviour<LevelSchema>();
    if (schema == nullptr) {
        level.Destroy();
        copy.world().Destroy(copy);
        throw std::runtime_error("level template \"" + name + "\" has no level view at its root");
    }
    schema->Init(level);
}

// The numbers a main or a bonus level's row gives the profile once the level is built.
struct LoadedLevel {
    // A reference into the row's own name, so the row must outlive this struct. The loaders pass
    // it as a temporary that lasts for the one call.
    const std::string& name;
    int stage;
    int number;
    int enemies;
    int shownStage;
    int maxEnemies;
    bool lastStage;
};

// What loading a main and a bonus level share once the row is chosen: the level is built and the profile takes
// the row's numbers.
void BuildAndRecordLevel(GameContext& game, const GameLevelsSettings& settings, GameEntity profile,
                         const LoadedLevel& level) {
    // Building comes first: if the template is bad, the throw leaves the profile's numbers as they
    // were.
    BuildLevel(game, settings, level.name);
    profile.ReplaceUserDataGameLevelStage(level.stage);
    profile.ReplaceUserDataGameLevelNumber(level.number);
    profile.ReplaceUserDataCurrentEnemyOnLevel(level.enemies);
    profile.ReplaceUserDataLevelNumberOfCurrentStage(level.shownStage);
    profile.ReplaceUserDataMaxEnemyOnLevel(level.maxEnemies);
    profile.ReplaceUserDataLastStageOfLevel(level.lastStage);
}

// The level's start: on the very first level the hero goes back to its start, and each flag takes its default state
// and counts the caged villagers. Returns that count and whether there was a flag.
std::pair<int, bool> ResetHeroAndFlags(GameContext& game, bool firstLevel) {
    if (firstLevel)
        for (GameEntity player : Members(game, GameMatcher::Player))
            player.isPlayerRestoreInitialState(true);
    // Counted from the entities in the game, so this has to run after the level is built and the
    // old one is torn down. With three villagers each flag's counter starts at 3.
    const int villagers = MemberCount(game, GameMatcher::Villager);
    bool flagged = false;
    for (GameEntity flag : Members(game, GameMatcher::WinnerFlag)) {
        flag.requestSetDefaultState(true);
        flag.ReplaceLockedVillagerCounter(villagers);
        flagged = true;
    }
    return {villagers, flagged};
}

// The first clean-up of a run only marks itself done, as the start type was read with the save; every later one
// records how this level starts and saves.
template <typename PickStart>
void RecordStart(GameEntity profile, PickStart pickStart) {
    // On the first load the start type was just written by GameLoadPlayerDataCompleteReactSystem.
    // Running the picker then would turn a resumed "continue" into "new_game", as the loaders
    // always pick with resume off.
    if (profile.firstCleanupComplete().value) {
        pickStart();
        profile.systemTriggerSaveData(true);
    } else {
        profile.ReplaceFirstCleanupComplete(true);
    }
}

// Tears the current level down and hands over to the loaders in the next frame.
class StartLoadGameLevelSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartLoadGameLevelSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadNextGameLevel.Added()), game_(game) {}

private:
    // Teardown comes before the clean-up event, and the new level type is written before it too,
    // since the loaders decide by the level type whether the event is theirs.
    void Execute(GameEntities) override {
        for (GameEntity e : Members(game_, GameMatcher::GameLevelCleanup))
            e.Destroy();
        GameEntity profile = game_.userDataEntity();
        if (profile.hasUserDataLevelTypeChangeRequest()) {
            const LevelType requested = profile.userDataLevelTypeChangeRequest().Value;
            // The hero is marked as returning when the requested type is main, and the mark is
            // cleared when the change leads into a bonus level.
            for (GameEntity player : Members(game_, GameMatcher::Player))
                player.isReturningFromBonusLevel(requested == LevelType::Main);
            profile.ReplaceUserDataLevelType(requested);
        }
        // Emptied if it is there, but not created when the profile has none.
        if (profile.hasRescuedVillagerTemporaryBuffer())
            profile.ReplaceRescuedVillagerTemporaryBuffer({});
        game_.CreateEntity().eventCleanUpGameLevelCompleted(true);
    }
    GameContext& game_;
};

class CompleteLoadGameLevelSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CompleteLoadGameLevelSystem(GameContext& game, const GameLevelsSettings& settings)
        : ReactiveSystem(game, GameMatcher::CleanUpGameLevelCompleted.Added()), game_(game), settings_(settings) {}

private:
    // A profile without a level type counts as main here, while the bonus loader's plain
    // comparison fails for a missing type. One event is thus never taken by both loaders.
    bool Filter(GameEntity) const override { return LevelTypeOf(game_).value_or(LevelType::Main) == LevelType::Main; }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        const std::vector<LevelInfo>& rows = settings_.levels.LevelInfos;
        // The checked access throws for an index outside the table; a negative index turns into a
        // huge unsigned one and throws as well.
        const LevelInfo& row = rows.at(static_cast<size_t>(profile.userDataGameLevel().value));
        // The stage number is passed twice: once as the profile's stage and once as the stage
        // shown within the level.
        BuildAndRecordLevel(game_, settings_, profile,
                            {row.LevelName, row.StageNumber, row.LevelNumber, row.EnemyCount, row.StageNumber,
                             row.MaxEnemyOnLevel, row.LastStage != 0});
        profile.ReplaceUserDataGameLevelCount(profile.userDataGameLevelCount().value + 1);

        profile.ReplaceUserDataMaxPlayerLevelOnGameLevel(row.MaxPlayerLevel);
        // Below the new cap there is room to grow again, so the reached mark is dropped. At or
        // above the cap the mark is left as it was.
        if (profile.userDataPlayerLevel().value < row.MaxPlayerLevel)
            profile.ReplaceUserDataMaxPlayerLevelReached(false);
        profile.systemTriggerSaveData(true);

        const int completed = profile.userDataGameLevelNumberAnalytic().value;
        // -1 stands for a number not worked out yet; any other value is kept, so reloading the
        // same level does not change what the player sees.
        if (profile.userDataGameLevelForUI().value == -1)
            profile.ReplaceUserDataGameLevelForUI(ShownLevelNumber(completed, rows, row.LevelNumber));

        ResetHeroAndFlags(game_, row.LevelNumber == 0 && row.StageNumber == 0);
        // Set before RecordStart, whose picker reads the loop flag. With a table of 32 rows, the
        // load at 32 completed stages is already recorded as "new_game_random".
        if (completed == static_cast<int>(rows.size()))
            profile.ReplaceUserDataGameLoop(true);

        // Coming back from a bonus level is no new start of the main level: the mark is used up
        // and the old start type stays. The profile handle is captured by value, and the lambda is
        // mutable so that it can write through its copy.
        RecordStart(profile, [profile]() mutable {
            if (profile.userDataAlreadyBeenOnBonusLevel().value)
                profile.ReplaceUserDataAlreadyBeenOnBonusLevel(false);
            else
                profile.ReplaceUserDataGameLevelStartType(kGameStarts.Pick(false, GameLoop(profile)));
        });
        game_.isUnitsLoaded(false);
    }
    GameContext& game_;
    GameLevelsSettings settings_;
};

class CompleteLoadBonusLevelSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CompleteLoadBonusLevelSystem(Contexts& contexts, const GameLevelsSettings& settings)
        : ReactiveSystem(contexts.game, GameMatcher::CleanUpGameLevelCompleted.Added()),
          game_(contexts.game),
          ui_(contexts.ui),
          settings_(settings) {}

private:
    bool Filter(GameEntity) const override { return LevelTypeOf(game_) == LevelType::Bonus; }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        const BonusLevelInfo& row =
            settings_.bonusLevels.LevelInfos.at(static_cast<size_t>(profile.userDataBonusLevel().Value));
        // A bonus row passes no stage of its own, so the profile's stage becomes 0 and the shown
        // stage 1.
        BuildAndRecordLevel(
            game_, settings_, profile,
            {row.LevelName, 0, row.LevelNumber, row.EnemyCount, 1, row.MaxEnemyOnLevel, row.LastStage != 0});
        profile.ReplaceUserDataBonusLevelCount(profile.userDataBonusLevelCount().value + 1);
        // Unlike on main levels, the level number alone tells the first one.
        const auto [villagers, flagged] = ResetHeroAndFlags(game_, row.LevelNumber == 0);
        // The cave's villager counter shows the full count as the level starts.
        if (flagged)
            for (UiEntity widget : Members(ui_, UiMatcher::UIPlayerVillager)) {
                widget.ReplaceUIPlayerVillagerMaxValue(villagers);
                widget.ReplaceUIPlayerVillagerValue(villagers);
            }
        RecordStart(profile, [profile]() mutable {
            profile.ReplaceUserDataBonusLevelStartType(kBonusStarts.Pick(false, BonusLoop(profile)));
        });
        game_.isUnitsLoaded(false);
        // The mark is used up as the analytics event is requested, so a later bonus load does not
        // report the transition again unless the mark is set anew.
        if (profile.hasUserDataTransitionFromGameForAnalytic() &&
            profile.userDataTransitionFromGameForAnalytic().value) {
            profile.ReplaceUserDataTransitionFromGameForAnalytic(false);
            profile.isUserDataSendAnalyticEventStartBonus(true);
        }
    }
    GameContext& game_;
    UiContext& ui_;
    GameLevelsSettings settings_;
};

// The profile has been read: the first level loads, and the start types say whether play is new or resumed.
class GameLoadPlayerDataCompleteReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit GameLoadPlayerDataCompleteReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()), game_(game) {}

private:
    // The trigger could sit on some other entity; only the profile's own starts the game.
    bool Filter(GameEntity e) const override { return e.isUserData(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            game_.CreateEntity().eventLoadNextGameLevel(true);
            // A profile that already holds a start type resumes.
            const bool main =
                profile.hasUserDataGameLevelStartType() && !profile.userDataGameLevelStartType().value.empty();
            // The stored type is tested before it is overwritten here. A stored "new_game" becomes
            // "continue", and a profile without one gets "new_game"; the loop flag chooses the
            // random forms.
            profile.ReplaceUserDataGameLevelStartType(kGameStarts.Pick(main, GameLoop(profile)));
            const bool bonus =
                profile.hasUserDataBonusLevelStartType() && !profile.userDataBonusLevelStartType().value.empty();
            profile.ReplaceUserDataBonusLevelStartType(kBonusStarts.Pick(bonus, BonusLoop(profile)));
        }
    }
    GameContext& game_;
};

class GameLevelContinueReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit GameLevelContinueReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataGameLevelStartType.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        // The component is checked again because it may have gone between the change that was
        // collected and this run. A missing level type counts as main, as in the main loader.
        if (!e.hasUserDataGameLevelStartType() || LevelTypeOf(game_).value_or(LevelType::Main) != LevelType::Main)
            return false;
        const std::string& type = e.userDataGameLevelStartType().value;
        return type == "continue" || type == "continue_random";
    }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.isUserDataSendAnalyticEventPreviousEndGame(true);
    }
    GameContext& game_;
};

// The gem reward widgets show on bonus levels only.
class LevelLoadingReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    LevelLoadingReactingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::Level.Added()), ui_(ui) {}

private:
    void Execute(GameEntities levelsLoaded) override {
        // SetActive is part of the match, so a widget that has never been given that component is
        // left alone.
        const Matcher widgets =
            UiMatcher::AllOf({UiMatcher::UIPlayerMoneyReward, UiMatcher::UIPlayerHardCurrency, UiMatcher::SetActive});
        for (GameEntity level : levelsLoaded)
            for (UiEntity widget : Members(ui_, widgets))
                widget.ReplaceSetActive(level.isBonusLevel());
    }
    UiContext& ui_;
};

class LevelResetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevelResetSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LevelResetEvent.Added()), game_(game) {}

private:
    void Execute(GameEntities resets) override {
        for (size_t i = 0; i < resets.size(); ++i) {
            GameEntity profile = game_.userDataEntity();
            // A bonus reset asks for its clean-up through a request entity and marks the chests
            // that carry an effect as used and knocked. A main reset, which also covers a missing
            // level type, empties the profile's lists of dead enemies and money instead.
            if (LevelTypeOf(game_) == LevelType::Bonus) {
                game_.CreateEntity().isBonusLevelUserDataCleanupRequest(true);
                for (GameEntity chest : Members(
                         game_, GameMatcher::AllOf({GameMatcher::ChestBonusPack, GameMatcher::ChestBonusPackEffect}))) {
                    chest.requestChestBonusIsUsed(true);
                    chest.requestChestBonusKnocked(true);
                }
            } else {
                profile.ReplaceListOfDeathEnemy({});
                profile.ReplaceListOfMoney({});
            }
        }
    }
    GameContext& game_;
};

class InitializeGameLevelsSystem final : public engine::ecs::IInitializeSystem {
public:
    // The flag is set in the constructor, so it already holds while the rest of the list is being
    // built and before any Initialize runs.
    explicit InitializeGameLevelsSystem(GameContext& game) { game.isStaticGameLevel(true); }
    void Initialize() override {}
};

// A bought level above the cap is lost on a bonus load, except in looped play, which has no cap.
class ChangePlayerLevelIfItBiggerThanMaxLevelOfLevel final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChangePlayerLevelIfItBiggerThanMaxLevelOfLevel(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BonusLevel.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (GameLoop(profile))
            return;
        // The cap was written by the main loader, and the bonus loader does not touch it, so this
        // is the cap of the last main level loaded. With a cap of 5, a hero of level 7 drops to 5.
        const int cap = profile.userDataMaxPlayerLevelOnGameLevel().value;
        if (profile.userDataPlayerLevel().value > cap)
            profile.ReplaceUserDataPlayerLevel(cap);
    }
    GameContext& game_;
};

}  // namespace

int ShownLevelNumber(int completedStages, const std::vector<LevelInfo>& rows, int loadedLevelNumber) {
    const int v = completedStages;
    const int n = static_cast<int>(rows.size());
    if (v == 28)
        return 11;
    // Within the first pass the loaded row's own number is shown, counted from 1. The test on the
    // row count also keeps n - 4 above zero, without which the loop below would never end.
    if (v <= 27 || n <= 4)
        return loadedLevelNumber + 1;
    // Past the table, play repeats from row 4 on, and each full pass of n - 4 rows adds 7. With 32
    // rows, 40 stages give w = 8 and row 12, plus 8; 64 stages give w = 32, reduced to 4 with a =
    // 1, so row 8, plus 15.
    int w = v - n;
    int a = 0;
    // Reduced while a row would be out of reach, so the row read below is always inside the table.
    while (w >= n - 4) {
        w -= n - 4;
        ++a;
    }
    // A table much longer than the count leaves w far below zero: 40 rows and 30 stages give -10.
    // No row fits, so the loaded number is used.
    if (w + 4 < 0)
        return loadedLevelNumber + 1;
    return rows[static_cast<size_t>(w + 4)].LevelNumber + 7 * a + 8;
}

// The order of the list matters. The settings hold references, and the loaders' copies still point
// at the caller's tables and services, which must outlive this list.
GameLevelsSystems::GameLevelsSystems(Contexts& contexts, const GameLevelsSettings& settings) {
    Add<LevelResetSystem>(contexts.game);
    Add<LevelLoadingReactingSystem>(contexts.game, contexts.ui);
    AddCursedGroundSystems(*this, contexts.game, settings.physics, settings.world, settings.groundBlocks,
                           settings.game);
    Add<InitializeGameLevelsSystem>(contexts.game);
    Add<CompleteLoadGameLevelSystem>(contexts.game, settings);
    Add<CompleteLoadBonusLevelSystem>(contexts, settings);
    Add<BonusLevelsSystems>(contexts, BonusEntrySettings{settings.bonusLevels, settings.bonusSettings, settings.dates,
                                                         settings.world, settings.clock, settings.prefs});
    Add<DoorSystems>(contexts, DoorServices{settings.clock, settings.tweens, settings.random, settings.prefs,
                                            settings.world, settings.game});
    // Stands after both loaders, so the clean-up event it raises is met by them on the next pass
    // and not in the pass that destroys the old level.
    Add<StartLoadGameLevelSystem>(contexts.game);
    // Its load request is likewise picked up by the system above on the next pass, while the start
    // type it writes can be seen at once by the system below.
    Add<GameLoadPlayerDataCompleteReactSystem>(contexts.game);
    Add<GameLevelContinueReactSystem>(contexts.game);
    AddBonusLevelRunSystems(*this, contexts, settings.dates);
    Add<BonusTutorialSystems>(contexts, settings.world);
    Add<ChangePlayerLevelIfItBiggerThanMaxLevelOfLevel>(contexts.game);
}

// Triggered by the state's removal, so it runs when the pause ends and not when it begins.
NextStageStateHandler::NextStageStateHandler(GameContext& game, const engine::DateTimeSource& dates)
    : ReactiveSystem(game, GameMatcher::NextStageState.Removed()), game_(game), dates_(dates) {}

void NextStageStateHandler::Execute(GameEntities) {
    // The entities that lost the state are ignored: several in one pass still book one start, on
    // the profile.
    GameEntity profile = game_.userDataEntity();
    profile.ReplaceUserDataGameLevelStartPlayTime(dates_.LocalNow());
    profile.isUserDataSendAnalyticEventStartGame(true);
}
