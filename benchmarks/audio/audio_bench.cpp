#include <benchmark/benchmark.h>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "engine/platform/assets.h"

using namespace engine;

// One device buffer (512 frames, about 12 ms) with the 21 channels of the game and a dozen feedback sounds busy.
static void MixerRenderBuffer(benchmark::State& state) {
    Mixer mixer;
    auto samples = std::make_shared<std::vector<float>>(44100 * 4, 0.25f);
    for (int i = 0; i < state.range(0); ++i)
        mixer.Play(samples, {.volume = 0.5f, .pitch = 1.0f + 0.01f * static_cast<float>(i), .loop = true});
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixerRenderBuffer)->Arg(8)->Arg(33)->Arg(64);

// Rendering the shipped theme, as a load does; the assets are found as the game finds them, from any folder.
static void RenderTheme(benchmark::State& state) {
    const auto assets = FindAssetsFolder();
    if (!assets) {
        state.SkipWithError("no assets folder");
        return;
    }
    SoundDescription theme = ParseSoundDescription(ReadTextFile(*assets / "sounds/theme.sound"), "theme.sound");
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSound(theme));
}
BENCHMARK(RenderTheme)->Unit(benchmark::kMillisecond);
