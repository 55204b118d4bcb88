// How long a stage takes to load in the real game, booted headless: from the request until the stage's view is in
// the scene and the walkable area has been built for it, the old stage torn down on the way. Each stage row of the
// level table is loaded many times, each time from the next row's stage: the same ground again would keep its
// walkable area and skip the build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "driver/application_session.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/objects/level_views.h"

namespace {

// Loads taking more frames than this count as stuck.
constexpr int kMostFrames = 30;
// Rows 0 to 27: the 28 stages of the ten main levels, each laid out by hand.
constexpr int kStageRows = 28;

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

class StageLoads {
public:
    StageLoads() : driver_(playtest::RunSettings{}, BootGame) {
        if (!driver_.Boot())
            throw std::runtime_error("the game did not boot: " + driver_.failureText());
        driver_.Do("wait 4s");
        if (!driver_.ok() || CurrentStage() == nullptr)
            throw std::runtime_error("the first stage did not load: " + driver_.failureText());
    }

    // Loads the stage of a level table row; returns the wall time of the frames it took.
    std::chrono::duration<double> Load(int row) {
        engine::NavWorld& area = driver_.runtime()->world().service<engine::Navigation>().world();
        GameContext& game = driver_.game()->contexts().game;
        const engine::ObjectId old = CurrentStage()->object().id();
        game.userDataEntity().ReplaceUserDataGameLevel(row);
        game.CreateEntity().eventLoadNextGameLevel(true);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kMostFrames; ++frame) {
            driver_.game()->RunFrame();
            GameLevelView* stage = CurrentStage();
            if (stage != nullptr && stage->object().id() != old) {
                // The walkable area is brought up to date in the next step; count that too.
                area.RebuildIfNeeded();
                return std::chrono::steady_clock::now() - start;
            }
        }
        throw std::runtime_error("stage row " + std::to_string(row) + " did not load within " +
                                 std::to_string(kMostFrames) + " frames");
    }

    bool ok() { return driver_.ok(); }
    std::string failureText() { return driver_.failureText(); }

private:
    GameLevelView* CurrentStage() { return driver_.runtime()->world().FindBehaviour<GameLevelView>(); }

    playtest::Driver driver_;
};

void BM_StageLoad(benchmark::State& state) {
    const int row = static_cast<int>(state.range(0));
    StageLoads game;
    for (auto _ : state) {
        state.PauseTiming();
        game.Load((row + 1) % kStageRows);
        state.ResumeTiming();
        state.SetIterationTime(game.Load(row).count());
    }
    if (!game.ok())
        state.SkipWithError(game.failureText().c_str());
}
BENCHMARK(BM_StageLoad)
    ->Name("levels/stage_load")
    ->DenseRange(0, kStageRows - 1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
