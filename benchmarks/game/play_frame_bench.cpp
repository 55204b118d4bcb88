// Whole frames of ordinary play, booted headless and without drawing: the first stage, the hero walking from the
// base towards the squads and back, as draw/play walks it. Counters are per timed frame: allocations (heap
// allocations, by every thread) and allocating_frames (the share of frames that made any; a steady frame makes
// none).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "driver/application_session.h"
#include "driver/driver.h"
#include "engine/allocation_count.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"

namespace {

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

void BM_PlayFrame(benchmark::State& state) {
    playtest::Driver driver(playtest::RunSettings{}, BootGame);
    if (!driver.Boot())
        throw std::runtime_error("the game did not boot: " + driver.failureText());
    driver.Do("wait 4s");
    driver.Do("tap PlayButton");
    driver.Do("wait 2s");
    if (!driver.ok())
        throw std::runtime_error("the first stage did not start: " + driver.failureText());
    const engine::Vec3 ends[2] = {{0, 0, 10}, {0, 0, -10}};
    int leg = 0, stepsOnLeg = 0;
    const auto step = [&] {
        if (++stepsOnLeg > 240) {
            stepsOnLeg = 0;
            leg ^= 1;
        }
        if (!driver.HoldStickTowards(ends[leg]))
            throw std::runtime_error("there is no hero to walk");
    };
    // Once there and back before the frames are timed.
    for (int i = 0; i < 480; ++i)
        step();
    // A new profile's first save, the one that first stores each key, is made before the frames are timed.
    driver.runtime()->platform().prefs().Flush();
    engine::testing::FrameAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        step();
        allocations.End();
    }
    if (!driver.ok())
        throw std::runtime_error("the game logged a failure while frames were timed: " + driver.failureText());
    if (engine::testing::AllocationsCounted()) {
        state.counters["allocations"] = allocations.perFrame();
        state.counters["allocating_frames"] = allocations.allocatingShare();
    }
}
BENCHMARK(BM_PlayFrame)->Name("frame/play")->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
