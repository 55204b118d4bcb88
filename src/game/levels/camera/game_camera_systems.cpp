/*
 * Registers the scene's cameras as game entities and steers them through components and request
 * entities. At initialization the rendering camera gets one entity and each virtual camera found
 * in the view's list gets its own, indexed by its place there. A switch is asked for with a
 * RequestSetVirtualCameraLive entity, and one rule answers it by giving the chosen camera priority
 * 1 and the others 0. The return to the base after a won stage is a timed sequence whose progress
 * lives in the fields of one system. The upgrade-zone reveal uses the same requests but is created
 * by its own factory, outside the feature's list.
 */
#include "game/levels/camera/game_camera_systems.h"

#include <cmath>
#include <limits>

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/levels/camera/game_cameras.h"

namespace {

using engine::ecs::Matcher;

// Stands for "nothing scheduled": no clock reading gets past it, even after the half second is
// subtracted in the comparison.
constexpr float kLargest = std::numeric_limits<float>::max();

class AddJoystickAngleOffsetRelativeToCameraSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AddJoystickAngleOffsetRelativeToCameraSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::GameCamera.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasGameRendererCamera(); }
    void Execute(GameEntities cameras) override {
        for (GameEntity camera : cameras) {
            engine::Camera* renderer = camera.gameRendererCamera().value.get();
            if (renderer == nullptr)
                continue;
            // fmod keeps the sign of its input, so a negative yaw needs one more turn added: -90
            // becomes 270, and 450 becomes 90.
            float yaw = std::fmod(renderer->transform().eulerAngles().y, 360.0f);
            if (yaw < 0)
                yaw += 360.0f;
            for (GameEntity joystick : Members(game_, GameMatcher::Joystick))
                joystick.ReplaceJoystickOffsetAngle(yaw);
        }
    }
    GameContext& game_;
};

// Runs once to create the camera entities that the other rules look up. Without a camera view in
// the scene it creates none, and those rules have to cope with finding no camera.
class GameCameraInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    GameCameraInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        GameCameraView* view = world_.FindBehaviour<GameCameraView>(true);
        if (view == nullptr)
            return;
        GameEntity camera = game_.CreateEntity();
        view->Init(camera);
        camera.isGameCamera(true);
        camera.AddGameRendererCamera(view->_camera);
        int index = 0;
        for (const engine::Ref<VirtualCameraView>& ref : view->VirtualCameras()) {
            VirtualCameraView* virtualView = ref.get();
            if (virtualView == nullptr) {
                // An empty slot still uses up its index, so the cameras after it keep their place
                // in the list: a first and a third camera around an empty slot get 0 and 2.
                ++index;
                continue;
            }
            GameEntity e = game_.CreateEntity();
            virtualView->Init(e);
            e.isVirtualCamera(true);
            e.AddVirtualCameraIndex(index);
            // The first camera in the list starts with the higher priority, so one camera leads
            // before any switch is requested.
            e.AddVirtualCameraPriority(index == 0 ? 1 : 0);
            e.AddVirtualCameraPriorityListener(*virtualView);
            e.AddVirtualCameraFollowTargetListener(*virtualView);
            e.AddVirtualCameraLookAtTargetListener(*virtualView);
            ++index;
        }
    }

private:
    GameContext& game_;
    engine::World& world_;
};

class VirtualCameraSetTargetReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VirtualCameraSetTargetReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::VirtualCameraTarget.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasTransform(); }
    void Execute(GameEntities targets) override {
        GameEntity camera = VirtualCamera(game_, game_cameras::kPlayer);
        if (camera.null())
            return;
        // Follow and look-at use the same transform. If several targets arrive in one pass, the
        // first collected one wins and the rest are ignored.
        camera.ReplaceVirtualCameraFollowTarget(targets.front().transform().value);
        camera.ReplaceVirtualCameraLookAtTarget(targets.front().transform().value);
        camera.isVirtualCameraLive(true);
    }
    GameContext& game_;
};

// A level loaded (a restart, the next stage, a bonus level) or a death puts the hero back at his start, maybe far
// behind where the camera left him: damped all the way back, the camera would turn round to him on the way and show
// the camp from its far side, its labels mirrored. The camera that follows him takes its place behind him at once, as
// after any teleport; a switch from another camera still blends as it did.
class VirtualCameraSnapOnHeroBackAtStartReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VirtualCameraSnapOnHeroBackAtStartReactSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::Level.Added(), GameMatcher::PlayerRestoreInitialState.Added()}),
          game_(game) {}

private:
    // The two triggers sit on different entities, a level and the hero, so the filter accepts
    // either. The return sequence below also raises PlayerRestoreInitialState, so the camera snaps
    // in that case too.
    bool Filter(GameEntity e) const override { return e.isLevel() || e.isPlayer(); }
    void Execute(GameEntities) override {
        // The entities themselves are not needed, since the rule acts on the player camera alone.
        // If its transform or its follower behaviour is missing, nothing is snapped.
        if (engine::SceneTransform* rig = TransformOf(VirtualCamera(game_, game_cameras::kPlayer)))
            if (auto* follower = rig->object().GetBehaviour<engine::VirtualCamera>())
                follower->SnapAtNextStep();
    }
    GameContext& game_;
};

class CalculateXAxisAngleFromCameraSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit CalculateXAxisAngleFromCameraSystem(GameContext& game)
        : tilted_(game, GameMatcher::XAxisRotation), cameras_(game, GameMatcher::GameRendererCamera) {}
    void Execute() override {
        // The tilted entities are gathered first, so a frame without any skips the camera work.
        const auto tilted = Members(tilted_);
        if (tilted.empty())
            return;
        for (GameEntity e : Members(cameras_)) {
            engine::Camera* camera = e.gameRendererCamera().value.get();
            if (camera == nullptr)
                continue;
            const engine::Quat rotation = camera->transform().rotation();
            // The angle of the camera's whole rotation, in radians, is applied again about the X
            // axis. A camera pitched by 40 degrees and not turned otherwise gives a 40-degree
            // tilt.
            const float angle = glm::angle(rotation);
            const engine::Quat tilt = glm::angleAxis(angle, engine::Vec3(1, 0, 0));
            for (GameEntity target : tilted)
                target.ReplaceXAxisRotation(tilt);
        }
    }

private:
    GameGroup tilted_;
    GameGroup cameras_;
};

class WantToGetGameRendererCameraReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit WantToGetGameRendererCameraReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::WantToGetGameRendererCamera.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isWantToGetGameRendererCamera(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            // The flag is cleared before the lookup, so a request is used up even if no camera
            // exists, and raising the flag again counts as a new request.
            e.isWantToGetGameRendererCamera(false);
            const GameEntity camera = FirstMember(game_, GameMatcher::GameRendererCamera);
            if (!camera.null())
                e.ReplaceGameRendererCamera(camera.gameRendererCamera().value);
        }
    }
    GameContext& game_;
};

// After a won stage: wait for the blend to reach the base view, switch the base, load the next stage half a second
// before turning back, then hand the camera and the joystick back to the player.
class VirtualCameraReturnToBazeExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    // The last group gathers the base's objects of many kinds, any one of the listed components
    // being enough; entities that also carry Money are left out.
    VirtualCameraReturnToBazeExecuteSystem(GameContext& game, const GameConfig& config, const engine::FrameClock& clock)
        : game_(game),
          config_(config),
          clock_(clock),
          cameras_(game, GameMatcher::GameCamera),
          players_(game, GameMatcher::Player),
          joysticks_(game, GameMatcher::Joystick),
          capturedFlags_(game, GameMatcher::CapturedWinFlag),
          baseObjects_(game, GameMatcher::AnyOf({GameMatcher::Build, GameMatcher::BotWaitPointArea,
                                                 GameMatcher::StartAttackPoint, GameMatcher::GolemWaitArea,
                                                 GameMatcher::Armoury, GameMatcher::ElytraAirport, GameMatcher::Storage,
                                                 GameMatcher::StarterMoney, GameMatcher::LockedPlace})
                                 .NoneOf({GameMatcher::Money})) {}

    void Execute() override {
        // While no game is running, a pending return is cancelled by putting the deadline back to
        // its unset value, so it can't fire in the next game.
        if (!GameStarted(game_)) {
            timeDeactivate = kLargest;
            dist = kLargest;
            return;
        }
        // The base camera's entity is cached between frames and looked up again once it is missing
        // or no longer alive.
        if (_vc.null() || !_vc.alive())
            _vc = VirtualCamera(game_, game_cameras::kBase);
        const double now = Now(clock_);
        for (GameEntity camera : Members(cameras_)) {
            if (camera.isReturnToBase()) {
                engine::Camera* renderer =
                    camera.hasGameRendererCamera() ? camera.gameRendererCamera().value.get() : nullptr;
                engine::SceneTransform* base = TransformOf(_vc);
                if (renderer != nullptr && base != nullptr) {
                    dist = glm::length(renderer->transform().position() - base->position());
                    // The blend counts as finished once the rendering camera is within 0.1 units
                    // of the base camera, because a smoothed approach may not land on the exact
                    // position.
                    if (dist < 0.1f) {
                        // Arms the load step below for this return; it stays off after it has run
                        // until the next arrival.
                        onetime = false;
                        // Clearing the flag makes the arrival happen once. Otherwise each frame
                        // spent near the base would push the deadline further away.
                        camera.isReturnToBase(false);
                        ChangeBaseState();
                        // Both later steps hang on this deadline. With the clock at 100 and a
                        // configured delay of 3, the level load comes just after 102.5 and the
                        // hand-back just after 103. With a delay under half a second the load is
                        // due at once.
                        timeDeactivate = static_cast<float>(now) + config_.timeDeactivateAllBuldings;
                    }
                }
            }
            // The condition stays true for the whole last half second, so the onetime flag is what
            // keeps the next level from being loaded again on every frame.
            if (now > timeDeactivate - 0.5f && !onetime) {
                GameEntity profile = game_.userDataEntity();
                for (GameEntity player : Members(players_)) {
                    player.isPlayerRestoreInitialState(true);
                    game_.CreateEntity().isNextStage(true);
                    game_.CreateEntity().eventLoadNextGameLevel(true);
                    // A profile without the loop flag counts as not looping and gets the plain
                    // start type.
                    const bool loop = profile.hasUserDataGameLoop() && profile.userDataGameLoop().value;
                    profile.ReplaceUserDataGameLevelStartType(loop ? "new_game_random" : "new_game");
                }
                onetime = true;
            }
            if (now > timeDeactivate) {
                // Unsetting the deadline first ends the sequence: neither this step nor the load
                // step can pass its time check until another arrival sets it.
                timeDeactivate = kLargest;
                ChangeBaseState();
                // The switch is only requested here; the live rule carries it out by changing the
                // priorities, which starts the way back to the player's camera.
                game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kPlayer);
                for (GameEntity joystick : Members(joysticks_))
                    joystick.ReplaceJoystickActive(true);
                for (GameEntity captured : Members(capturedFlags_))
                    captured.isCapturedWinFlag(false);
                game_.currentGameEntity().isNextStageState(false);
            }
        }
    }

    float timeDeactivate = kLargest;
    float dist = kLargest;
    bool onetime = false;

private:
    // Flags the base objects for a state change. It is called twice per return, on arrival and
    // again when the camera is handed back.
    void ChangeBaseState() {
        for (GameEntity e : Members(baseObjects_))
            e.isChangeState(true);
    }

    GameContext& game_;
    const GameConfig& config_;
    const engine::FrameClock& clock_;
    GameGroup cameras_;
    GameGroup players_;
    GameGroup joysticks_;
    GameGroup capturedFlags_;
    GameGroup baseObjects_;
    GameEntity _vc;
};

class VirtualCameraLiveReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VirtualCameraLiveReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RequestSetVirtualCameraLive.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasRequestSetVirtualCameraLive(); }
    void Execute(GameEntities requests) override {
        const Matcher cameras = GameMatcher::AllOf(
            {GameMatcher::VirtualCamera, GameMatcher::VirtualCameraIndex, GameMatcher::VirtualCameraPriority});
        for (GameEntity request : requests) {
            const int k = request.requestSetVirtualCameraLive().value;
            const auto all = Members(game_, cameras);
            // Valid indexes run from 0 to one less than the number of matched cameras, so with
            // three cameras a request for 3 or -1 changes no priority.
            if (k < 0 || k >= static_cast<int>(all.size()))
                return;
            for (GameEntity camera : all) {
                // Every matched camera is rewritten, not just the chosen one, so two can't stay
                // live together: with three cameras, a request for 1 gives priorities 0, 1, 0. Of
                // several valid requests the last one handled decides.
                const bool live = camera.virtualCameraIndex().value == k;
                camera.isVirtualCameraLive(live);
                camera.ReplaceVirtualCameraPriority(live ? 1 : 0);
            }
        }
    }
    GameContext& game_;
};

// Points the camera at the upgrade zone when the kill-all animation has ended, and stops the
// joysticks meanwhile.
class ShowLevelUpgradeReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ShowLevelUpgradeReactSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, GameMatcher::KillAllEnemiesTweenEnd.Added()), game_(contexts.game) {}

private:
    bool Filter(GameEntity) const override {
        // All four conditions must hold when the event is handled: no enemy left, hero at level 1,
        // game running, and not on a bonus level.
        return NoEnemyLeft(game_) && HeroLevel(game_) == 1 && GameStarted(game_) && !OnBonusLevel(game_);
    }
    void Execute(GameEntities) override {
        // The step is marked complete outside the loop, so this happens even when the level has no
        // upgrade zone to show.
        game_.userDataEntity().isMarkStepAsComplete(true);
        for (GameEntity zone : Members(game_, GameMatcher::PlayerUpgradeZone)) {
            game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kUpgradeZoneReveal);
            // The switch is requested either way, but the reveal camera is aimed only if the zone
            // has a transform to aim at.
            if (zone.hasTransform())
                AimVirtualCamera(game_, game_cameras::kUpgradeZoneReveal, zone.transform().value);
            for (GameEntity joystick : Members(game_, GameMatcher::Joystick))
                joystick.ReplaceJoystickActive(false);
            game_.CreateEntity().AddShowNewUnlockedPlaceTimer(2.5f);
        }
    }
    GameContext& game_;
};

}  // namespace

GameCameraSystems::GameCameraSystems(Contexts& contexts, engine::World& world, const GameConfig& config,
                                     const engine::FrameClock& clock) {
    Add<AddJoystickAngleOffsetRelativeToCameraSystem>(contexts.game);
    Add<GameCameraInitializeSystem>(contexts.game, world);
    Add<VirtualCameraSetTargetReactSystem>(contexts.game);
    Add<VirtualCameraSnapOnHeroBackAtStartReactSystem>(contexts.game);
    Add<CalculateXAxisAngleFromCameraSystem>(contexts.game);
    Add<WantToGetGameRendererCameraReactSystem>(contexts.game);
    Add<VirtualCameraReturnToBazeExecuteSystem>(contexts.game, config, clock);
    // Placed after the return system, so a switch that system requests can be carried out in the
    // same pass over the list.
    Add<VirtualCameraLiveReactSystem>(contexts.game);
}

// The caller owns the returned system and decides where it runs, since its place is not in the
// camera feature's own order.
std::unique_ptr<engine::ecs::ISystem> MakeShowLevelUpgradeReactSystem(Contexts& contexts) {
    return std::make_unique<ShowLevelUpgradeReactSystem>(contexts);
}
