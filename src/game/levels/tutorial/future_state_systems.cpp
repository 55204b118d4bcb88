/*
 * Shows the player a newly available place by sending the camera there for a moment and then back
 * to the hero. After a hero level-up one system picks the place and flags it, and a second reacts
 * to the flag and starts the reveal; the launcher and the airport start theirs directly at game
 * start. Both ways lock the joystick and create a timer entity. When that timer runs out, the last
 * system returns the camera and, one second later, unlocks the joystick and releases the
 * hero-upgrade zone.
 */
#include "game/levels/tutorial/future_state_systems.h"

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/configs/core_read_configs.h"
#include "ecs/ecs.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween_manager.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/camera/game_cameras.h"
#include "game/levels/tutorial/tutorial_support.h"

namespace tutorial {
namespace {

using engine::ecs::Matcher;

// The hero-upgrade zone serves the hero again, wherever the hero is now.
void ReleaseUpgradeZone(GameEntity zone) {
    // Accepts a null zone, since callers pass on whatever a lookup found, and writes the flag only
    // when it is set.
    if (!zone.null() && zone.isWaitingFinishedAllAnimation())
        zone.isWaitingFinishedAllAnimation(false);
}

// Points the camera of the given index at a place, locks the joystick and starts the reveal's timer.
void StartReveal(GameContext& game, GameEntity place, int camera, float seconds) {
    game.CreateEntity().AddRequestSetVirtualCameraLive(camera);
    AimVirtualCamera(game, camera, TransformOf(place));
    for (GameEntity joystick : Members(game, GameMatcher::Joystick))
        joystick.ReplaceJoystickActive(false);
    // The timer is what ends the reveal: without it nothing here would bring the camera back or
    // unlock the joystick.
    game.CreateEntity().AddShowNewUnlockedPlaceTimer(seconds);
}

class CheckBuildingFutureStateReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckBuildingFutureStateReactSystem(GameContext& game, const TutorialConfig& config)
        : ReactiveSystem(game, GameMatcher::PlayerLevelUpAnimationTimerEnd.Added()), game_(game), config_(config) {}

private:
    // Returning once a reveal has started leaves the zone waiting on purpose of the flow: the
    // timer system releases it when the camera is back. With no reveal the zone is released at
    // once.
    void Execute(GameEntities ends) override {
        for (std::size_t i = 0; i < ends.size(); ++i) {
            // A bonus level reveals nothing, but the zone that waited for the animation is released all the same.
            if (!OnBonusLevel(game_) && Reveal())
                return;
            ReleaseUpgradeZone(FirstMember(
                game_, GameMatcher::AllOf({GameMatcher::PlayerUpgradeZone, GameMatcher::WaitingFinishedAllAnimation})));
        }
    }
    // True when a reveal was started.
    bool Reveal() {
        // Until the first building is bought, a level-up reveals nothing.
        GameEntity first = FirstMember(
            game_, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased}));
        if (!base_buildings::Bought(first))
            return false;
        // Unlock levels are compared for equality, so a building that needs level 3 is picked when
        // the hero reaches 3 and not again at 4.
        const int level = HeroLevel(game_);
        static const Matcher unlockable =
            GameMatcher::AllOf({GameMatcher::Build, GameMatcher::PlayerLevelForActive})
                .AnyOf({GameMatcher::GolemSpawnBuilding, GameMatcher::BotSpawnPoint, GameMatcher::Armoury});
        // The first match ends the search, so one level-up flags one place at most. Buildings come
        // before the skin trader, and the cutscene switch covers the buildings alone.
        if (!config_.DisbaleCutscenes())
            for (GameEntity building : Members(game_, unlockable))
                if (building.playerLevelForActive().value == level) {
                    building.isPlayerLevelForActiveShowing(true);
                    return true;
                }
        for (GameEntity trader : Members(game_, GameMatcher::SkinTrader))
            if (trader.hasPlayerLevelForActive() && trader.playerLevelForActive().value == level) {
                trader.isPlayerLevelForActiveShowing(true);
                return true;
            }
        return false;
    }
    GameContext& game_;
    const TutorialConfig& config_;
};

class FutureStateToTransferCameraForNewBuilding final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FutureStateToTransferCameraForNewBuilding(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerLevelForActiveShowing.Added()), game_(game) {}

private:
    bool Filter(GameEntity) const override { return !OnBonusLevel(game_); }
    void Execute(GameEntities buildings) override {
        for (GameEntity building : buildings) {
            // These kinds match the ones Reveal() can flag. A kind added there needs a camera here
            // too: with -1 the place is skipped, no timer starts, and the upgrade zone is not
            // released by this path.
            const int camera = building.isBotSpawnPoint()        ? game_cameras::kBotSpawnPointReveal
                               : building.isGolemSpawnBuilding() ? game_cameras::kGolemBuildingReveal
                               : building.isArmoury()            ? game_cameras::kArmouryReveal
                               : building.isSkinTrader()         ? game_cameras::kSkinTraderReveal
                                                                 : -1;
            if (camera < 0)
                continue;
            // Stays set until the reveal's timer runs out and clears it.
            game_.userDataEntity().isShowingBaseElementNow(true);
            StartReveal(game_, building, camera, camera == game_cameras::kSkinTraderReveal ? 2.5f : 1.5f);
        }
    }
    GameContext& game_;
};

// The first appearance of the launcher (level 1) or the airport (level 2), once a run.
class ShowAfterOpenReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                       public engine::ecs::INamedSystem {
public:
    // What differs between the two reveals: which buildings, on which level, which camera and for
    // how long, and the profile flag that remembers the showing.
    struct Kind {
        Matcher buildings;
        int level;
        int camera;
        float seconds;
        // The getter and the setter share one name on the entity; the differing pointer types pick
        // the right overload when a Kind is filled in.
        bool (GameEntity::*shown)() const;
        void (GameEntity::*markShown)(bool) const;
    };
    // The group is built from kind_, not from the moved-from parameter, so kind_ must stay
    // declared before buildings_.
    ShowAfterOpenReactSystem(const char* name, GameContext& game, const TutorialConfig& config, Kind kind)
        : ReactiveSystem(game, GameMatcher::GameStarted.Added()),
          game_(game),
          config_(config),
          kind_(std::move(kind)),
          buildings_(game, kind_.buildings),
          name_(name) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity) const override {
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && GameLevelNumber(game_, kNoLevelNumber) == kind_.level && !(profile.*kind_.shown)();
    }
    void Execute(GameEntities starts) override {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const auto buildings = Members(buildings_);
            for (GameEntity building : buildings) {
                // The reveal needs an unlocked building and cutscenes switched on, but the profile
                // is marked for every building found, revealed or not. If the group is empty, the
                // mark stays unset.
                if (base_buildings::Unlocked(building) && !config_.DisbaleCutscenes() && GameStarted(game_))
                    StartReveal(game_, building, kind_.camera, kind_.seconds);
                (game_.userDataEntity().*kind_.markShown)(true);
            }
        }
    }
    GameContext& game_;
    const TutorialConfig& config_;
    Kind kind_;
    GameGroup buildings_;
    const char* name_;
};

class ShowNewUnlockedPlaceTimerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ShowNewUnlockedPlaceTimerReactSystem(GameContext& game, engine::TweenManager& tweens,
                                         const engine::FrameClock& clock)
        : ReactiveSystem(game, GameMatcher::ShowNewUnlockedPlaceTimer.Added()),
          game_(game),
          tweens_(tweens),
          clock_(clock) {}

private:
    // Lets through only entities that still hold the timer.
    bool Filter(GameEntity e) const override { return e.hasShowNewUnlockedPlaceTimer(); }
    void Execute(GameEntities timers) override {
        for (GameEntity timer : timers) {
            // Replacing the component triggers this system again, and that keeps the countdown
            // going from frame to frame. With 1.5 left and frames of 0.5 it goes 1.0, 0.5, 0, and
            // the third run ends the reveal because 0 is not above 0.
            const float left = timer.showNewUnlockedPlaceTimer().value - clock_.deltaTime();
            timer.ReplaceShowNewUnlockedPlaceTimer(left);
            if (left > 0)
                continue;
            GameEntity zone = FirstMember(game_, GameMatcher::PlayerUpgradeZone);
            GameEntity joystick = FirstMember(game_, GameMatcher::Joystick);
            game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kPlayer);
            timer.Destroy();
            // The launcher and airport reveals do not set this flag, so for them clearing it
            // changes nothing.
            if (GameEntity profile = game_.userDataEntity(); !profile.null())
                profile.isShowingBaseElementNow(false);
            // The camera blend back takes a moment; the hero moves again once it is over.
            auto progress = std::make_shared<float>(0.0f);
            // The tween serves purely as a one-second delay; its number drives nothing. Both
            // lambdas share ownership of that number, so it outlives this call.
            tweens_
                .To<float>([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, 1.0f,
                           engine::Ease::Linear)
                .OnComplete([zone, joystick] {
                    ReleaseUpgradeZone(zone);
                    // The joystick's entity may be gone by the time the second has passed, so it
                    // is checked before use.
                    if (joystick.alive())
                        joystick.ReplaceJoystickActive(true);
                });
        }
    }
    GameContext& game_;
    engine::TweenManager& tweens_;
    const engine::FrameClock& clock_;
};

}  // namespace
}  // namespace tutorial

// The config, the tween manager and the clock are kept by reference and must outlive these
// systems.
FutureStateSystems::FutureStateSystems(Contexts& contexts, const TutorialConfig& config, engine::TweenManager& tweens,
                                       const engine::FrameClock& clock) {
    using namespace tutorial;
    GameContext& game = contexts.game;
    Add<CheckBuildingFutureStateReactSystem>(game, config);
    Add<FutureStateToTransferCameraForNewBuilding>(game);
    Add<ShowAfterOpenReactSystem>(
        "ShowLauncherAfterOpenReacSystem", game, config,
        ShowAfterOpenReactSystem::Kind{GameMatcher::AllOf({GameMatcher::Launcher, GameMatcher::TargetPoint}), 1,
                                       game_cameras::kLauncherReveal, 1.5f, &GameEntity::isAlreadyShowedLauncher,
                                       &GameEntity::isAlreadyShowedLauncher});
    // Stricter than the launcher's entry: the building must also be active. It is shown for 2.5
    // seconds instead of 1.5.
    Add<ShowAfterOpenReactSystem>(
        "ShowElytraAfterOpenReactSystem", game, config,
        ShowAfterOpenReactSystem::Kind{GameMatcher::AllOf({GameMatcher::ElytraActive, GameMatcher::Build,
                                                           GameMatcher::Active, GameMatcher::TargetPoint}),
                                       2, game_cameras::kElytraAirportReveal, 2.5f, &GameEntity::isAlreadyShowedElytra,
                                       &GameEntity::isAlreadyShowedElytra});
    Add<ShowNewUnlockedPlaceTimerReactSystem>(game, tweens, clock);
}
