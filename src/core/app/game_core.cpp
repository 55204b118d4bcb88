/*
 * Drives the game scene's top system list: Awake builds it, Update runs it each frame and
 * OnDestroy tears it down. Focus and pause events go out to the run's subscribers and also store
 * the play time of the current level.
 */
#include "core/app/game_core.h"

#include "core/app/app_run.h"
#include "core/common/current_game.h"
#include "core/tools/game_tools_numbers.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/time/date_time_source.h"

void GameCore::Awake() {
    run_ = &world().service<AppRun>();
    engine::Runtime& runtime = run_->runtime;
    runtime.platform().pacer().SetTargetFrameRate(60);
    runtime.platform().input().SetMultiTouchEnabled(false);
    // The catalogs are loaded before the list is built, because the builder receives the run and
    // its configs.
    run_->configs.LoadCatalogs(runtime.resources());
    _contexts = &run_->contexts;
    // A fault in a constructor leaves the list unset, so no pass runs.
    {
        const auto building = run_->BuildingLists();
        _gameCoreSystems = run_->buildTopList(*run_);
    }
    if (_gameCoreSystems)
        run_->TallyRules(*_gameCoreSystems);
}

void GameCore::Update() {
    if (!_gameCoreSystems)
        return;
    // Initialize waits for the first Update, and that same frame goes on to Execute and Cleanup.
    if (!initialized_) {
        initialized_ = true;
        _gameCoreSystems->Initialize();
    }
    _gameCoreSystems->Execute();
    _gameCoreSystems->Cleanup();
}

void GameCore::OnDestroy() {
    if (_gameCoreSystems)
        _gameCoreSystems->TearDown();
}

void GameCore::OnApplicationFocus(bool hasFocus) {
    // The run is unset until Awake, so an earlier event is ignored.
    if (run_ == nullptr)
        return;
    if (!run_->AppFocus.empty())
        run_->AppFocus.Raise(hasFocus);
    SavePlayTime();
}

void GameCore::OnApplicationPause(bool pauseStatus) {
    if (run_ == nullptr)
        return;
    if (!run_->AppPause.empty())
        run_->AppPause.Raise(pauseStatus);
    SavePlayTime();
    GameEntity interstitial = _contexts->game.interstitialEntity();
    if (!interstitial.null())
        interstitial.isOnApplicationPause(pauseStatus);
}

void GameCore::SavePlayTime() {
    GameEntity profile = _contexts->game.userDataEntity();
    if (profile.null())
        return;
    const engine::DateTime now = run_->runtime.dates().LocalNow();
    const engine::DateTime start =
        profile.hasUserDataGameLevelStartPlayTime() ? profile.userDataGameLevelStartPlayTime().value : now;
    const std::optional<LevelType> type = LevelTypeOf(_contexts->game);
    if (!type)
        return;
    const char* key = nullptr;
    switch (*type) {
        case LevelType::Main:
            key = "last_time_game_closed";
            break;
        case LevelType::Bonus:
            key = "last_time_bonus_closed";
            break;
        default:
            return;
    }
    // The number is the time since the level's start, not a moment: a start at 12:00:00 saved at
    // 12:01:30 gives 90. Each save overwrites the last under that level type's key.
    run_->runtime.platform().prefs().SetInt(key, GameTools::WholeSecondsBetween(start, now));
}
