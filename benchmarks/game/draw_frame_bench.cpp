// Finished frames of the real game at 540 x 960 on whatever GL the machine has (software here), drawn offscreen as
// the playtest's screenshots are: every camera, the particles and the interface, waited for with glFinish.
//
// draw/play: the first stage, the hero walking from the base towards the squads.
// draw/battle: the campaign's densest stage (the volcano's last, 33 enemies) in full battle against every bot the
// wait points hold (15) and two golems, the hero among them. Everyone is made hardy so nobody falls while frames
// are timed.
//
// Only the drawing is timed; the game's own frame between two pictures runs with the clock stopped. The time
// reported is processor time: what every thread of the process spent on the frame (software GL shades on one
// thread per core), which a busy machine inflates far less than the wall-clock time. Each frame is drawn twice, by
// the shipped programs and by the baseline ones (as they were before the shading was made cheaper), in turns
// of which goes first, so both see the same frames and the same load. Counters are per frame: cpu_ms (shipped),
// baseline_cpu_ms, their ratio, wall_ms, and draw calls and triangles of every pass, the shadow pass's among them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/application_session.h"
#include "driver/driver.h"
#include "driver/returning_player.h"
#include "ecs/contexts.h"
#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/units/model/unit.h"

#include "baseline_programs.h"

namespace {

constexpr int kDensestRow = 27;
constexpr int kHardy = 1000000;

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

class GameFrames {
public:
    GameFrames() : driver_(playtest::RunSettings{}, BootGame) {
        if (!driver_.Boot())
            throw std::runtime_error("the game did not boot: " + driver_.failureText());
    }

    // A returning player's save at a stage row, past the village's first visit, played on from the menu.
    void StartAtRow(int row) {
        driver_.Do("wait 2s");
        if (!playtest::RestartAsReturningPlayer(driver_, {.row = row}))
            throw std::runtime_error("the returning player did not start: " + driver_.failureText());
        Start();
    }

    void Start() {
        driver_.Do("wait 4s");
        driver_.Do("tap PlayButton");
        driver_.Do("wait 2s");
        Check("the stage did not start");
    }

    void Check(const std::string& what) {
        if (!driver_.ok())
            throw std::runtime_error(what + ": " + driver_.failureText());
    }

    GameContext& game() { return driver_.game()->contexts().game; }
    playtest::Driver& driver() { return driver_; }
    engine::Runtime& runtime() { return *driver_.runtime(); }

    // Bots of the given template at the base's side of the border, rows of five.
    void PlaceBots(const std::string& name, int count, int firstSlot) {
        for (int i = firstSlot; i < firstSlot + count; ++i) {
            const engine::Vec3 at{static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f,
                                  -3.0f - 2.0f * static_cast<float>(i / 5)};
            auto& loader = runtime().world().service<engine::SceneLoader>();
            engine::SceneObject& copy =
                loader.Instantiate(runtime().resources().Template(name), at, engine::Quat(1, 0, 0, 0));
            GameEntity request = game().CreateEntity();
            request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(copy.GetBehaviour<Unit>()));
            request.isUnit(true);
            request.AddArmorLevel(0);
            request.AddWeaponLevel(0);
            request.AddSquadIndex(0);
            request.AddBotWaitPointIndex(0);
            request.isRequestCreateGameElement(true);
        }
    }

    void MakeFightersHardy() {
        const auto fighters = Members(game(), GameMatcher::AllOf({GameMatcher::Health})
                                                  .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player}));
        for (GameEntity unit : fighters) {
            unit.ReplaceMaxHealth(kHardy);
            unit.ReplaceHealth(kHardy);
        }
    }

    int Alive(const engine::ecs::Matcher& side) {
        return MemberCount(game(), GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive, side}));
    }

private:
    playtest::Driver driver_;
};

// Processor time of every thread of the process so far, software GL's drawing threads among them, in ms.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times the drawing of frames; `step` runs the game's frame in between, untimed.
template <typename Step>
void TimeFrames(benchmark::State& state, GameFrames& frames, Step step, const std::string& name) {
    // One offscreen context for both, so that the game's meshes and textures serve them alike.
    engine::Presenter shipped(frames.runtime(), true);
    engine::Presenter baseline(frames.runtime(), false, BaselinePrograms());
    const engine::Vec2 size = frames.runtime().screenSize();
    const auto draw = [&](engine::Presenter& presenter, double& cpu) {
        const double before = ProcessCpuMs();
        presenter.DrawPicture(size, static_cast<float>(frames.runtime().clock().time()));
        const double spent = ProcessCpuMs() - before;
        cpu += spent;
        return spent;
    };
    long long drawCalls = 0, triangles = 0, shadowCalls = 0, shadowTriangles = 0, drawn = 0;
    double cpu = 0, baselineCpu = 0, wall = 0;
    std::vector<double> ratios;  // of each frame, shipped to baseline
    for (auto _ : state) {
        step();
        double spent = 0, baselineSpent = 0;
        if (drawn % 2 == 0) {
            const double start = WallMs();
            spent = draw(shipped, cpu);
            wall += WallMs() - start;
            baselineSpent = draw(baseline, baselineCpu);
        } else {
            baselineSpent = draw(baseline, baselineCpu);
            const double start = WallMs();
            spent = draw(shipped, cpu);
            wall += WallMs() - start;
        }
        ratios.push_back(spent / baselineSpent);
        state.SetIterationTime(spent / 1e3);
        const engine::render::FrameStats& stats = shipped.stats();
        drawCalls += stats.drawCalls;
        triangles += stats.triangles + stats.shadowTriangles;
        shadowCalls += stats.shadowDrawCalls;
        shadowTriangles += stats.shadowTriangles;
        ++drawn;
    }
    frames.Check("the game logged a failure while frames were drawn");
    // FLAGSTEAD_DRAW_SHOTS names a folder for the last frame as both programs draw it, to hold side by side.
    if (const char* folder = std::getenv("FLAGSTEAD_DRAW_SHOTS")) {
        const float time = static_cast<float>(frames.runtime().clock().time());
        shipped.SaveScreenshot(size, time, std::filesystem::path(folder) / (name + "_shipped.png"));
        baseline.SaveScreenshot(size, time, std::filesystem::path(folder) / (name + "_baseline.png"));
    }
    const auto perFrame = [&](double total) { return total / static_cast<double>(drawn); };
    state.counters["cpu_ms"] = perFrame(cpu);
    state.counters["baseline_cpu_ms"] = perFrame(baselineCpu);
    // The median of the frames' ratios: the two drawings of one frame are moments apart, so a load that comes and
    // goes moves both, and the median ignores the frames where it changed between them.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["cpu_ratio"] = ratios[ratios.size() / 2];
    state.counters["wall_ms"] = perFrame(wall);
    state.counters["draw_calls"] = perFrame(static_cast<double>(drawCalls));
    state.counters["triangles"] = perFrame(static_cast<double>(triangles));
    state.counters["shadow_calls"] = perFrame(static_cast<double>(shadowCalls));
    state.counters["shadow_triangles"] = perFrame(static_cast<double>(shadowTriangles));
}

void DrawPlay(benchmark::State& state) {
    GameFrames frames;
    frames.Start();
    // Towards the first squad and back, so the camera moves over base and stage.
    const engine::Vec3 ends[2] = {{0, 0, 10}, {0, 0, -10}};
    int leg = 0, stepsOnLeg = 0;
    TimeFrames(
        state, frames,
        [&] {
            if (++stepsOnLeg > 240) {
                stepsOnLeg = 0;
                leg ^= 1;
            }
            if (!frames.driver().HoldStickTowards(ends[leg]))
                throw std::runtime_error("there is no hero to walk");
        },
        "play");
}

void DrawBattle(benchmark::State& state) {
    GameFrames frames;
    frames.StartAtRow(kDensestRow);
    frames.PlaceBots("units/bot_warrior", 10, 0);
    frames.PlaceBots("units/bot_archer", 5, 10);
    frames.PlaceBots("units/bot_golem", 2, 15);
    frames.driver().RunFrames(1);
    frames.MakeFightersHardy();
    frames.game().CreateEntity().isBattleStart(true);
    // The hero walks into the fight, so the camera shows it; long enough for the bots to reach the squads and every
    // unit to be striking or chasing.
    for (int i = 0; i < 360; ++i)
        if (!frames.driver().HoldStickTowards({0, 0, 20}))
            throw std::runtime_error("there is no hero to walk");
    frames.driver().LiftFinger();
    if (!frames.game().currentGameEntity().isCombatMode())
        throw std::runtime_error("the battle is not on");
    state.counters["enemies"] = frames.Alive(GameMatcher::Enemy);
    state.counters["bots"] = frames.Alive(GameMatcher::Bot);
    TimeFrames(
        state, frames, [&] { frames.driver().RunFrames(1); }, "battle");
}

BENCHMARK(DrawPlay)->Name("draw/play")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(DrawBattle)->Name("draw/battle")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace
