// Costs of the tween manager's frame step and of building tweens, for the counts a busy level reaches (hundreds of
// coins in flight, pulsing pads, UI counters).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::Vec3;

// Stepping n endless yoyo position tweens one frame.
void BM_TweenStep(benchmark::State& state) {
    TweenManager tweens;
    std::vector<Vec3> positions(static_cast<std::size_t>(state.range(0)), Vec3(0));
    for (Vec3& p : positions)
        tweens.To<Vec3>([&p] { return p; }, [&p](Vec3 v) { p = v; }, Vec3(1, 2, 3), 0.5f, Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000)->Arg(10000);

// Building, running to the end and recycling short tweens, as coins do.
void BM_TweenChurn(benchmark::State& state) {
    TweenManager tweens;
    float value = 0;
    int completed = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 0.01f, engine::Ease::OutQuad)
                .OnComplete([&] { ++completed; });
        tweens.Update(0.02f, 0.02f);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenChurn);

// A kept sequence of eight steps and callbacks, restarted each time it ends.
void BM_SequenceRestart(benchmark::State& state) {
    TweenManager tweens;
    float value = 0;
    int calls = 0;
    std::vector<engine::Sequence> sequences;
    for (int n = 0; n < 100; ++n) {
        engine::Sequence s = tweens.CreateSequence();
        for (int i = 0; i < 4; ++i)
            s.Append(tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, float(i), 0.05f,
                                      engine::Ease::OutQuad))
                .AppendCallback([&] { ++calls; });
        s.SetAutoKill(false).OnComplete([s]() mutable { s.Restart(); });
        sequences.push_back(s);
    }
    for (auto _ : state)
        tweens.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SequenceRestart);

}  // namespace
