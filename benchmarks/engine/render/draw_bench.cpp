// Frame cost of the sample diorama at the game's window size on whatever GL the machine has (software here).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sample_diorama.h"
#include "engine/render/texture.h"

namespace engine::render {
namespace {

// The argument is the shadow map's size in texels, 0 for no shadows (to see what the soft shadows cost).
void DrawSample(benchmark::State& state) {
    auto context = OffscreenContext::Create();
    std::filesystem::path build = std::filesystem::canonical("/proc/self/exe").parent_path();
    SampleDiorama diorama(build / "assets" / "models");
    Renderer renderer;
    RenderTexture target(540, 960);
    RenderCamera camera = diorama.Camera(540, 960);
    Lighting lighting = diorama.lighting();
    lighting.shadows = state.range(0) != 0;
    lighting.shadowMapSize = static_cast<int>(state.range(0));
    DrawList list;
    float time = 0;
    for (auto _ : state) {
        list.Clear();
        diorama.Fill(list, time);
        renderer.SetTime(time);
        renderer.Render(list, camera, lighting, target);
        renderer.Finish();  // wait for the frame, so the time is the whole frame's
        time += 1.0f / 60.0f;
    }
    state.counters["triangles"] = renderer.stats().triangles + renderer.stats().shadowTriangles;
    state.counters["main_triangles"] = renderer.stats().triangles;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}

BENCHMARK(DrawSample)
    ->Name("draw/sample")
    ->Arg(1024)
    ->Arg(512)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
}  // namespace engine::render
