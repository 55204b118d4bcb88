// Start to first picture: the real game made with a window (the in-memory window of the video library, drawn in
// software), booted and stepped until a frame is on screen. Timed from before the game is made, so opening the
// window, reading the assets and loading the first scene all count.
//   app/first_picture   a fresh install: the first frame drawn (the boot scene, before the consent window)
//   app/stage_picture   a returning player: the first frame that shows the stage, Main loaded and the stage built
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/runtime.h"
#include "engine/scene/world.h"
#include "game/levels/objects/level_views.h"
#include "root/application.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMostFrames = 600;

fs::path FreshFolder(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / ("flagstead-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::unique_ptr<Application> MakeWindowedGame(const fs::path& data, bool acceptConsent) {
    // Drawn into memory: no display is needed, and the GL work is the real one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ApplicationOptions options;
    options.runtime.dataFolder = data;
    options.acceptConsentWhenShown = acceptConsent;
    auto app = Application::Create(options);
    if (!app)
        throw std::runtime_error("the game did not start: " + app.error().message);
    return std::move(app.value());
}

bool StageShown(Application& game) {
    return game.runtime().world().FindBehaviour<GameLevelView>() != nullptr;
}

void BM_FirstPicture(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path data = FreshFolder("first-picture");
        const auto start = std::chrono::steady_clock::now();
        {
            auto game = MakeWindowedGame(data, false);
            game->Boot();
            game->RunFrame();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            game->Shutdown();
        }
        fs::remove_all(data);
    }
}
BENCHMARK(BM_FirstPicture)->Name("app/first_picture")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StagePicture(benchmark::State& state) {
    const fs::path data = FreshFolder("stage-picture");
    {
        // The first start: consent given, the first stage loaded and saved.
        auto game = MakeWindowedGame(data, true);
        game->Boot();
        for (int frame = 0; frame < kMostFrames && !StageShown(*game); ++frame)
            game->RunFrame();
        if (!StageShown(*game))
            throw std::runtime_error("the first start never showed the stage");
        game->Shutdown();
    }
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto game = MakeWindowedGame(data, false);
        game->Boot();
        frames = 0;
        while (!StageShown(*game)) {
            if (++frames > kMostFrames)
                throw std::runtime_error("a returning player's start never showed the stage");
            game->RunFrame();
        }
        // The frame that draws the stage.
        game->RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        game->Shutdown();
    }
    state.counters["frames"] = frames + 1;
    fs::remove_all(data);
}
BENCHMARK(BM_StagePicture)->Name("app/stage_picture")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
