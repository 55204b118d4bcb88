/*
 * Runs the launcher from its appearance to the return of the camera. A throw starts when
 * StartLaunch is set, either as the hero comes to a ready launcher or as the reload ends with him
 * inside, or when TimerActionPreparedFinish arrives. The search system then stores the landing
 * point, which both the blast and the curve flight read. NuclearExplosion and EndLaunch drive the
 * last two steps, the kills and the handing back of the camera and offers. TimerReady is the
 * shared gate: 0 means ready, and starting a throw sets it back to the full reload.
 */
#include "game/base/launcher/launcher_systems.h"

#include <algorithm>
#include <cmath>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/tools/game_tools_geometry.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/launcher/launcher_view.h"
#include "game/levels/camera/game_cameras.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

constexpr int kMinGameLevel = 1;
// How many of the areas nearest to the base are considered, the nearest itself included.
constexpr std::size_t kCountLimit = 4;
// A limit on the difference of two squared distances, not on a distance, so the band narrows
// farther out. With the nearest area 10 away, others up to about 21.2 qualify (450 - 100); with it
// 100 away, only up to about 101.7 (10350 - 10000).
constexpr float kDistanceLimit = 350.0f;

bool AnyEnemyAlive(GameGroup& enemies) {
    return !enemies.empty();
}

// A launcher that has never had a timer counts as ready.
int Timer(GameEntity launcher) {
    return launcher.hasTimerReady() ? launcher.timerReady().value : 0;
}

class LauncherInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    LauncherInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        // The view is looked up at initialization, so it must be in the world by then. Without one
        // no entity is made for it here.
        if (LauncherView* view = world_.FindBehaviour<LauncherView>())
            view->Init(game_.CreateEntity());
    }

private:
    GameContext& game_;
    engine::World& world_;
};

// Any write of a first building's purchase state shows the launcher from the second game level on.
class AvailableLauncherReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AvailableLauncherReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()),
          game_(game),
          launchers_(game, GameMatcher::Launcher) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isFirstBuild() && GameLevelNumber(game_, kNoLevelNumber) >= kMinGameLevel;
    }
    void Execute(GameEntities) override {
        // The entity that triggered this is a building, so the launchers come from their own
        // group, and all of them are shown.
        for (GameEntity launcher : Members(launchers_)) {
            launcher.ReplaceActive(true);
            launcher.ReplaceBuildHide(false);
        }
    }

    GameContext& game_;
    GameGroup launchers_;
};

// The hero stopping in a ready launcher's zone throws at once while enemies live.
class CheckInsidePlayerInLaunchReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckInsidePlayerInLaunchReactSystem(GameContext& game, int reloadSeconds)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Added()),
          reloadSeconds_(reloadSeconds),
          enemies_(game, units::LivingEnemies()) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher(); }
    void Execute(GameEntities launchers) override {
        for (GameEntity launcher : launchers) {
            // Entering during the reload, or with no enemy alive, does nothing; a hero who stays
            // inside is picked up by the zero timer system instead.
            if (Timer(launcher) != 0 || !AnyEnemyAlive(enemies_))
                continue;
            // With a reload above 0 this closes the gate at once, so the same launcher cannot be
            // started again before the throw is worked off.
            launcher.ReplaceTimerReady(reloadSeconds_);
            launcher.isStartLaunch(true);
        }
    }

    int reloadSeconds_;
    GameGroup enemies_;
};

// The reload reaching zero tells the offers that the TNT is free, and throws at once for a hero waiting inside.
class CheckLaunchZeroTimerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckLaunchZeroTimerReactSystem(GameContext& game, int reloadSeconds)
        : ReactiveSystem(game, GameMatcher::TimerReady.Added()),
          game_(game),
          reloadSeconds_(reloadSeconds),
          enemies_(game, units::LivingEnemies()) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher() && e.hasTimerReady(); }
    void Execute(GameEntities launchers) override {
        // Timer writes before the game has started neither change the offers nor throw.
        if (!GameStarted(game_))
            return;
        GameEntity rewards = game_.tNTAndElitraRewardGroupEntity();
        for (GameEntity launcher : launchers) {
            const int timer = launcher.timerReady().value;
            if (!rewards.null()) {
                // The ready flag makes the request go out once per reload and not at each write.
                // For a timer running 3, 2, 1, 0, the 3 clears the flag, 2 and 1 change nothing,
                // and 0 sets it and raises the request.
                if (timer <= 0 && !rewards.isRewardTNTReady()) {
                    rewards.isRewardTNTReady(true);
                    rewards.requestTntLauncherZero(true);
                }
                if (timer >= 1 && rewards.isRewardTNTReady())
                    rewards.isRewardTNTReady(false);
            }
            // The entry reaction fires only when the hero's presence is added, so a hero who was
            // already inside needs this second way to throw. If no enemy is alive the timer stays
            // at 0 and the launcher stays ready.
            if (timer == 0 && launcher.isPlayerInsideDetectionArea() && AnyEnemyAlive(enemies_)) {
                // This is itself a TimerReady write, so a reload of 1 or more leads back into this
                // system, which then takes the offers' ready flag away again.
                launcher.ReplaceTimerReady(reloadSeconds_);
                launcher.isStartLaunch(true);
            }
        }
    }

    GameContext& game_;
    int reloadSeconds_;
    GameGroup enemies_;
};

// A throw picks its landing point, locks the joysticks, hands the camera to the block and restarts the reload.
class SearchLowEnemyForLauncherReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SearchLowEnemyForLauncherReactSystem(GameContext& game, int reloadSeconds)
        : ReactiveSystem(game, {GameMatcher::StartLaunch.Added(), GameMatcher::TimerActionPreparedFinish.Added()}),
          game_(game),
          reloadSeconds_(reloadSeconds),
          bases_(game, GameMatcher::AllOf({GameMatcher::Base, GameMatcher::Transform})),
          targetAreas_(game, LauncherTargetAreas()),
          joysticks_(game, GameMatcher::Joystick) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher(); }
    void Execute(GameEntities launchers) override {
        // Distances are measured from the base, not from the launcher. With several bases the last
        // one counts; with none the position found earlier is kept, at first the origin.
        for (GameEntity base : Members(bases_))
            basePosition_ = ScenePosition(base);
        for (GameEntity launcher : launchers) {
            const std::optional<engine::Vec3> target = LauncherTargetNow(game_, basePosition_);
            // With no squad area to aim at, the throw ends here: no animation, no camera change,
            // and the joysticks stay usable.
            if (!target)
                continue;
            // The blast's filter and the curve flight both require this component, so without it
            // the launcher would neither fly nor kill.
            launcher.ReplaceEndPoisitionLauncher(*target);
            launcher.isLauncherStartAnimation(true);
            // The mark stays on the offers until EndLaunch is handled, where it is removed before
            // they are asked to show again.
            GameEntity rewards = game_.tNTAndElitraRewardGroupEntity();
            if (!rewards.null())
                rewards.isLaunchAnimationPlaying(true);
            game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kLauncherShot);
            for (GameEntity joystick : Members(joysticks_))
                joystick.ReplaceJoystickActive(false);
            // A throw begun by StartLaunch has already restarted the reload; one begun by
            // TimerActionPreparedFinish does not pass through those systems and gets its reload
            // here.
            launcher.ReplaceTimerReady(reloadSeconds_);
            launcher.isPulseAnimationAreaActivate(false);
            launcher.isLauncherActive(true);
        }
    }

    GameContext& game_;
    int reloadSeconds_;
    engine::Vec3 basePosition_{0.0f};
    GameGroup bases_;
    GameGroup targetAreas_;  // made here so that it holds the areas in the order they joined
    GameGroup joysticks_;
};

// Everything alive closer to the landing point than the blast distance dies; no hit, so armour does not help.
class NuclearExplosionReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    NuclearExplosionReactiveSystem(GameContext& game, float distance)
        : ReactiveSystem(game, GameMatcher::NuclearExplosion.Added()),
          distance_(distance),
          enemies_(game, units::LivingEnemies()),
          game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher() && e.hasEndPoisitionLauncher(); }
    void Execute(GameEntities launchers) override {
        for (GameEntity launcher : launchers) {
            const engine::Vec3 landing = launcher.endPoisitionLauncher().value;
            const auto& alive = Members(enemies_);
            // Taken before the kills, so the camera step below still runs when the blast leaves
            // nobody alive.
            const bool anyAlive = !alive.empty();
            for (GameEntity enemy : alive) {
                // Both sides are squared, which spares a root. With a distance of 5, an enemy 4.9
                // away (24.01 < 25) dies and one at exactly 5 survives.
                if (GameTools::GetSqrDistance(ScenePosition(enemy), landing) < distance_ * distance_)
                    enemy.ReplaceHealth(0);
            }
            // The launcher camera was aimed at the TNT at the start of the throw; the empty
            // argument leaves it without a transform to aim at.
            if (anyAlive)
                AimVirtualCamera(game_, game_cameras::kLauncherShot, {});
        }
    }

    float distance_;
    GameGroup enemies_;
    GameContext& game_;
};

// The throw is over: the camera goes back (or stays with a strike from the air), the offers may show again.
class FinishAnimationLauncherReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FinishAnimationLauncherReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::EndLaunch.Added()),
          game_(game),
          crosses_(game, GameMatcher::ElytraTargetCross) {}

private:
    void Execute(GameEntities launchers) override {
        for (GameEntity launcher : launchers) {
            // The camera request is made once for each target cross, since the cross tells whether
            // an air strike is running. With no cross in the group no camera request is made here.
            for (GameEntity cross : Members(crosses_)) {
                GameEntity request = game_.CreateEntity();
                if (!ElytraStrikeActive(cross)) {
                    request.AddRequestSetVirtualCameraLive(game_cameras::kPlayer);
                } else {
                    // The strike camera is aimed at the cross before it is asked to go live, so
                    // that it does not take over with an old aim.
                    AimVirtualCamera(game_, game_cameras::kAirStrike, TransformOf(cross));
                    request.AddRequestSetVirtualCameraLive(game_cameras::kAirStrike);
                }
            }
            GameEntity rewards = game_.tNTAndElitraRewardGroupEntity();
            if (!rewards.null()) {
                rewards.isLaunchAnimationPlaying(false);
                rewards.requestTryShowTNTAndElitraReward(true);
            }
            launcher.isLauncherActive(false);
        }
    }

    GameContext& game_;
    GameGroup crosses_;
};

// Aims the launcher camera at the TNT on the same two triggers that start a throw. The search
// system asks for that camera to go live; this one only gives it something to aim at, and does
// nothing when there is no TNT with a transform.
class ReplaceLauncherVirtualCameraReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ReplaceLauncherVirtualCameraReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::StartLaunch.Added(), GameMatcher::TimerActionPreparedFinish.Added()}),
          tnt_(game, GameMatcher::AllOf({GameMatcher::TNT, GameMatcher::Transform})),
          game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity tnt = FirstMember(tnt_);
        if (!tnt.null())
            AimVirtualCamera(game_, game_cameras::kLauncherShot, tnt.transform().value);
    }

    GameGroup tnt_;
    GameContext& game_;
};

}  // namespace

// One definition for both users: the group held by the search system and the lookup in
// LauncherTargetNow must match the same areas, or the join order kept by that group would not
// apply to the lookup.
engine::ecs::Matcher LauncherTargetAreas() {
    return GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadCount, GameMatcher::SquadAlive});
}

// Collects the areas as they stand at the moment of the call. The base position serves only to
// rank them.
std::optional<engine::Vec3> LauncherTargetNow(GameContext& game, const engine::Vec3& base) {
    std::vector<LauncherTargetArea> areas;
    for (GameEntity area : Members(game, LauncherTargetAreas())) {
        const engine::Vec3 at = ScenePosition(area);
        areas.push_back({at, GameTools::GetFlatSqrDistance(at, base), area.squadCount().value});
    }
    // ChooseLauncherTarget reads the first area without a check, so an empty list must not reach
    // it.
    if (areas.empty())
        return std::nullopt;
    return ChooseLauncherTarget(std::move(areas));
}

// Picks the area nearest to the base unless a fuller one lies almost as near. The list must not be
// empty; it is taken by value because it gets sorted. The stable sort keeps areas at equal
// distance in the order they came in.
engine::Vec3 ChooseLauncherTarget(std::vector<LauncherTargetArea> areas) {
    std::stable_sort(areas.begin(), areas.end(),
                     [](const auto& a, const auto& b) { return a.flatSqrDistance < b.flatSqrDistance; });
    const LauncherTargetArea& nearest = areas.front();
    engine::Vec3 target = nearest.position;
    const std::size_t n = std::min(kCountLimit, areas.size());
    // Each candidate is compared with the nearest area, not with the pick so far, so the last one
    // that qualifies is returned. With squared distances 100, 200, 300 and 3, 8, 5 alive, the
    // third area is the target. The nearest never beats itself, so it remains when no other
    // qualifies.
    for (std::size_t i = 0; i < n; ++i)
        if (areas[i].alive > nearest.alive &&
            std::abs(areas[i].flatSqrDistance - nearest.flatSqrDistance) < kDistanceLimit)
            target = areas[i].position;
    return target;
}

// The same reload length goes to the three systems that can restart the timer, so it does not
// matter which of them writes last.
LauncherSystems::LauncherSystems(Contexts& contexts, engine::World& world, LauncherSettings settings) {
    GameContext& game = contexts.game;
    Add<LauncherInitializeSystem>(game, world);
    Add<AvailableLauncherReactSystem>(game);
    Add<CheckInsidePlayerInLaunchReactSystem>(game, settings.reloadSeconds);
    Add<CheckLaunchZeroTimerReactSystem>(game, settings.reloadSeconds);
    Add<SearchLowEnemyForLauncherReactSystem>(game, settings.reloadSeconds);
    Add<NuclearExplosionReactiveSystem>(game, settings.explosionDistance);
    Add<FinishAnimationLauncherReactiveSystem>(game);
    Add<ReplaceLauncherVirtualCameraReactiveSystem>(game);
}

namespace {

// While a launcher is flying, each run gives the curve move its current position as the start and
// the stored landing point as the end. The start therefore follows the launcher, while the end
// changes only when a new landing point is stored.
class FlyLauncherOnCurveExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit FlyLauncherOnCurveExecuteSystem(GameContext& game)
        : game_(game),
          launchers_(game, GameMatcher::AllOf(
                               {GameMatcher::Launcher, GameMatcher::LauncherFly, GameMatcher::EndPoisitionLauncher})) {}

    void Execute() override {
        if (!GameStarted(game_))
            return;
        for (GameEntity launcher : Members(launchers_))
            launcher.ReplaceLauncherCurveMove(ScenePosition(launcher), launcher.endPoisitionLauncher().value);
    }

private:
    GameContext& game_;
    GameGroup launchers_;
};

}  // namespace

// A feature of its own: LauncherSystems does not add it, so it has to be added separately for the
// curve move to be written.
LauncherCurveFlightSystems::LauncherCurveFlightSystems(Contexts& contexts) {
    Add<FlyLauncherOnCurveExecuteSystem>(contexts.game);
}
