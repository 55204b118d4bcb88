#pragma once
// A game core of the saving side for tests: storage, profile and save lists over one preference store, run
// frame by frame. A restart is a new game over the same store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/user_data_systems.h"
#include "core/storage/data_storage_systems.h"
#include "core/storage/save/save_systems.h"
#include "ecs/contexts.h"
#include "engine/core/log.h"
#include "engine/scratch_preferences.h"
#include "engine/time/date_time_source.h"

namespace core_test {

// Counts the passes in which a trigger fired, and keeps what it gathered.
template <class E>
class Recorder final : public engine::ecs::ReactiveSystem<E> {
public:
    Recorder(typename E::ContextType& context, engine::ecs::Trigger trigger, std::vector<std::vector<E>>& batches)
        : engine::ecs::ReactiveSystem<E>(context, trigger), batches_(batches) {}

private:
    void Execute(engine::ecs::EntitySpan<E> entities) override {
        batches_.emplace_back(entities.begin(), entities.end());
    }
    std::vector<std::vector<E>>& batches_;
};

// Lines at warning level or above, while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetStderrEnabled(false);
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(text);
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception)
                errors.emplace_back(text);
        });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id_);
        engine::Log::SetStderrEnabled(true);
    }
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    int id_;
};

struct GameCore {
    GameCore(engine::PreferenceStore& store, const engine::DateTimeSource& clock, UserDataSettings settings = {}) {
        contexts = std::make_unique<Contexts>();
        contexts->state.CreateEntity().isStaticAppState(true);
        contexts->game.isStaticCurrentGame(true);
        systems.Add<DataStorageGroupSystems>(contexts->game, contexts->ui, store);
        systems.Add<UserDataSystems>(*contexts, store, clock, std::move(settings));
        systems.Add<Recorder<StateEntity>>(contexts->state, StateMatcher::EnterGame.Added(), enterGame);
        systems.Add<Recorder<GameEntity>>(contexts->game, GameMatcher::LoadingDataFailed.Added(), loadFailed);
        systems.Add<SaveSystems>(*contexts, store);
        systems.Add<GameCleanupSystems>(contexts->game);
        systems.Add<StateCleanupSystems>(contexts->state);
        systems.Add<UiCleanupSystems>(contexts->ui);
        systems.Initialize();
    }
    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }
    GameContext& game() { return contexts->game; }
    GameEntity profile() { return contexts->game.userDataEntity(); }

    std::unique_ptr<Contexts> contexts;
    engine::ecs::Systems systems;
    std::vector<std::vector<StateEntity>> enterGame;
    std::vector<std::vector<GameEntity>> loadFailed;
};

// Boots a game core on an in-memory store (the core tests' other fixture, CoreTest, builds a world instead).
class GameCoreTest : public ::testing::Test {
protected:
    engine::testing::ScratchPreferences store = engine::testing::ScratchPreferenceStore();
    engine::SimulatedDateTimeSource clock{engine::DateTime::FromUnixSeconds(1'767'225'600)};

    std::unique_ptr<GameCore> Boot(UserDataSettings settings = {}) {
        return std::make_unique<GameCore>(*store, clock, std::move(settings));
    }
};

}  // namespace core_test
