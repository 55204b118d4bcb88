// Whole frames of the real game, booted headless and without drawing, in the middle of a battle: N units fighting,
// half on each side, and 300 gold coins lying on the ground. The units are hardy enough that nobody falls while
// the frames are timed, so every frame is a frame of full battle. Counters are per timed frame: area_builds,
// damage, allocations (heap allocations, by every thread) and allocating_frames (the share of frames that made
// any: a steady frame makes none, a unit's first hit, a shot or a save does), and bots_walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tools/game_tools_geometry.h"
#include "driver/application_session.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/allocation_count.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/nav/navigation.h"
#include "engine/nav/path_agent.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/units/model/unit.h"

namespace {

constexpr int kCoins = 300;
constexpr int kHardy = 1000000;

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

class BattleFrames {
public:
    explicit BattleFrames(int units) : driver_(playtest::RunSettings{}, BootGame) {
        if (!driver_.Boot())
            throw std::runtime_error("the game did not boot: " + driver_.failureText());
        driver_.Do("wait 4s");
        driver_.Do("tap PlayButton");
        driver_.Do("wait 1s");
        if (!driver_.ok())
            throw std::runtime_error("the first stage did not start: " + driver_.failureText());
        GameContext& game = driver_.game()->contexts().game;
        const int enemies = units / 2 - MemberCount(game, AliveOf(GameMatcher::Enemy));
        const int bots = units - units / 2 - MemberCount(game, AliveOf(GameMatcher::Bot));
        game.ReplaceEnemySpawnCounter(enemies + 1);
        const int squad = FirstSquad(game);
        for (int i = 0; i < enemies; ++i)
            Place(game, "units/enemy_warrior", Spot(i, 16.0f, 1.0f), squad);
        for (int i = 0; i < bots; ++i)
            Place(game, "units/bot_warrior", Spot(i, 8.0f, -1.0f), 0);
        for (int i = 0; i < kCoins; ++i)
            DropCoin(game, {static_cast<float>(i % 20) * 1.5f - 14.5f, 0.2f, 26.0f + static_cast<float>(i / 20)});
        Frame();
        for (GameEntity unit : Fighters(game)) {
            unit.ReplaceMaxHealth(kHardy);
            unit.ReplaceHealth(kHardy);
        }
        game.CreateEntity().isBattleStart(true);
        // Long enough for both lines to meet and every unit to be striking or chasing.
        for (int i = 0; i < 240; ++i)
            Frame();
        if (MemberCount(game, AliveOf(GameMatcher::Enemy)) + MemberCount(game, AliveOf(GameMatcher::Bot)) < units)
            throw std::runtime_error("the battle lost units before it was timed");
        if (!game.currentGameEntity().isCombatMode())
            throw std::runtime_error("the battle is not on");
        // A new profile's first save, the one that first stores each key, is made before the frames are timed.
        driver_.runtime()->platform().prefs().Flush();
    }

    void Frame() { driver_.game()->RunFrame(); }

    // How often the walkable area was built so far.
    int areaBuilds() { return driver_.runtime()->world().service<engine::Navigation>().world().buildCount(); }

    // Health the fighters have lost so far: the proof that they strike while the frames are timed.
    long long healthLost() {
        long long lost = 0;
        for (GameEntity unit : Fighters(driver_.game()->contexts().game))
            lost += kHardy - unit.health().value;
        return lost;
    }

    // Bots whose agents move this frame; a battle where everyone stands within reach has few.
    int botsWalking() {
        int walking = 0;
        GameContext& game = driver_.game()->contexts().game;
        for (GameEntity unit : Fighters(game)) {
            if (!unit.isBot() || !unit.hasRichAiPath() || unit.richAiPath().value.get() == nullptr)
                continue;
            const engine::Vec3 v = unit.richAiPath().value->velocity();
            if (GameTools::GetFlatSqrDistance(v, engine::Vec3{0.0f}) > 0.01f)
                ++walking;
        }
        return walking;
    }

private:
    static engine::ecs::Matcher AliveOf(const engine::ecs::Matcher& side) {
        return GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive, side}).NoneOf({GameMatcher::Dragon});
    }

    static engine::ecs::MemberList<GameEntity> Fighters(GameContext& game) {
        return Members(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive, GameMatcher::Health})
                                 .AnyOf({GameMatcher::Bot, GameMatcher::Enemy}));
    }

    // The squad of the stage's first area, so the bots' squad choice leads them to the added enemies too.
    static int FirstSquad(GameContext& game) {
        const GameEntity area =
            FirstMember(game, GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadIndex}));
        return area.null() ? 0 : area.squadIndex().value;
    }

    // Rows of twenty across the arena, each row further from the border line on its side.
    static engine::Vec3 Spot(int i, float front, float away) {
        return {static_cast<float>(i % 20) * 1.4f - 13.3f, 0.0f, front + away * 1.5f * static_cast<float>(i / 20)};
    }

    void Place(GameContext& game, const std::string& name, engine::Vec3 at, int squad) {
        engine::World& world = driver_.runtime()->world();
        auto& loader = world.service<engine::SceneLoader>();
        engine::SceneObject& copy =
            loader.Instantiate(driver_.runtime()->resources().Template(name), at, engine::Quat(1, 0, 0, 0));
        GameEntity request = game.CreateEntity();
        request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(copy.GetBehaviour<Unit>()));
        request.isUnit(true);
        request.AddArmorLevel(0);
        request.AddWeaponLevel(0);
        request.AddSquadIndex(squad);
        request.AddBotWaitPointIndex(0);
        request.isRequestCreateGameElement(true);
    }

    static void DropCoin(GameContext& game, engine::Vec3 at) {
        GameEntity request = game.CreateEntity();
        request.isRequestMoney(true);
        request.isGold(true);
        request.isDroppedGoldMoney(true);
        request.AddPosition(at);
    }

    playtest::Driver driver_;
};

void BM_BattleFrame(benchmark::State& state) {
    BattleFrames battle(static_cast<int>(state.range(0)));
    const int builds = battle.areaBuilds();
    const long long lost = battle.healthLost();
    engine::testing::FrameAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        battle.Frame();
        allocations.End();
    }
    const double frames = static_cast<double>(state.iterations());
    if (engine::testing::AllocationsCounted()) {
        state.counters["allocations"] = allocations.perFrame();
        state.counters["allocating_frames"] = allocations.allocatingShare();
    }
    state.counters["area_builds"] = static_cast<double>(battle.areaBuilds() - builds) / frames;
    state.counters["damage"] = static_cast<double>(battle.healthLost() - lost) / frames;
    // Sampled after the timed frames, over a second more of the battle.
    constexpr int kSampled = 60;
    long long walking = 0;
    for (int i = 0; i < kSampled; ++i) {
        battle.Frame();
        walking += battle.botsWalking();
    }
    state.counters["bots_walking"] = static_cast<double>(walking) / kSampled;
}
BENCHMARK(BM_BattleFrame)
    ->Name("frame/battle")
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
