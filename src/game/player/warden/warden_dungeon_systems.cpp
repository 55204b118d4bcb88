/*
 * Runs the warden dungeon from a waiting timer to a rewarded advert and the warden's arrival. The
 * systems do not call each other; they pass control through components on the dungeon entities, so
 * a flag set by one is the trigger or filter of another. The timer's end, with no launch or flight
 * playing, raises the dungeon. Removing WardenDungeonPlayAnimation ends an animation step and
 * makes a risen dungeon active. A hero standing on it runs the button timer, whose end asks for
 * the advert; advert availability arrives separately as RewardReady.
 */
#include "game/player/warden/warden_dungeon_systems.h"

#include "core/common/current_game.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/tween_manager.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/camera/game_cameras.h"
#include "services/advertising/rewarded_advert.h"

namespace {

using engine::ecs::Matcher;

// One above the saved level: a stored 4 gives 5. With no live profile or no stored level it is 1,
// so the level checks below still have a number to compare.
int NextLevelNumber(GameContext& game) {
    GameEntity profile = game.userDataEntity();
    return profile.alive() && profile.hasUserDataGameLevel() ? profile.userDataGameLevel().value + 1 : 1;
}

// Does nothing when there is no live joystick entity.
void SetStick(GameGroup& sticks, bool active) {
    GameEntity stick = FirstMember(sticks);
    if (stick.alive())
        stick.ReplaceJoystickActive(active);
}

// A Game reaction over the dungeons: every rule here acts on all of them.
class DungeonRule : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    // Triggers may sit on other entities (counters, buildings, bases), so a subclass can receive
    // those in Execute and walk `dungeons_` itself to reach the dungeons.
    DungeonRule(GameContext& game, std::vector<engine::ecs::Trigger> triggers)
        : ReactiveSystem(game, std::move(triggers)), dungeons_(game, GameMatcher::WardenDungeonButton) {}
    GameGroup dungeons_;
};

// With no enemy left the dungeon sinks and is no longer usable.
class WardenDungeonNoEnemeyInLevelReactiveSystem final : public DungeonRule {
public:
    explicit WardenDungeonNoEnemeyInLevelReactiveSystem(GameContext& game)
        : DungeonRule(game, {GameMatcher::AliveEnemiesCount.Added()}) {}

private:
    void Execute(GameEntities counters) override {
        for (GameEntity counter : counters)
            for (GameEntity dungeon : Members(dungeons_)) {
                // A counter that has lost its component counts the same as one at zero. The flag
                // set here is also a condition of the reward timer, so a level without enemies
                // cannot start it.
                if (counter.hasAliveEnemiesCount() && counter.aliveEnemiesCount().value > 0) {
                    dungeon.isWardenDungeonHasEnemyOnLevel(true);
                    continue;
                }
                dungeon.isWardenDungeonHasEnemyOnLevel(false);
                // Only an active dungeon sinks; one still waiting just loses its enemy flag.
                // Dropping Active in the same step makes the filters of the hero detection and of
                // the count-down restart reject it from then on.
                if (dungeon.hasWardenDungeonActive() && dungeon.wardenDungeonActive().value) {
                    dungeon.isWardenDungeonDownAnimation(true);
                    dungeon.ReplaceWardenDungeonActive(false);
                }
            }
    }
};

// Copies the bought state of the first building to every dungeon, where it serves the reward timer
// both as a trigger and as a lasting condition.
class FirstBuildPurchaseReactiveSystem final : public DungeonRule {
public:
    explicit FirstBuildPurchaseReactiveSystem(GameContext& game)
        : DungeonRule(game, {GameMatcher::BuildPurchased.Added()}) {}

private:
    // Purchases of other buildings raise the same trigger and are dropped here.
    bool Filter(GameEntity e) const override { return e.isFirstBuild() && e.hasBuildPurchased(); }
    void Execute(GameEntities buildings) override {
        for (GameEntity building : buildings)
            for (GameEntity dungeon : Members(dungeons_))
                dungeon.isFirstBuildPurchased(base_buildings::Bought(building));
    }
};

// Passes a base's unwrap value on to the dungeons once play has started, which gives the reward
// timer another occasion to start. A false value clears the flag, and clearing it is not a
// trigger.
class WardenDungeonUnwrapBaseReactiveSystem final : public DungeonRule {
public:
    explicit WardenDungeonUnwrapBaseReactiveSystem(GameContext& game)
        : DungeonRule(game, {GameMatcher::Unwrap.Added()}), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUnwrap() && GameStarted(game_); }
    void Execute(GameEntities bases) override {
        for (GameEntity base : bases)
            for (GameEntity dungeon : Members(dungeons_))
                dungeon.isWardenDungeonUnwarpBase(base.unwrap().value);
    }
    GameContext& game_;
};

// The reward timer starts with play, once the first building is bought, on a level late enough and with enemies.
class StartTimerWardenDungeonReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Any of these three flags may be the last to arrive, so each one is a trigger; the filter
    // then tests the full set of conditions.
    StartTimerWardenDungeonReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game,
                         {GameMatcher::FirstBuildPurchased.Added(), GameMatcher::WardenDungeonPressTapToStart.Added(),
                          GameMatcher::WardenDungeonUnwarpBase.Added()}),
          game_(game),
          firstLevel_(config.levelforActiveWarden) {}

private:
    bool Filter(GameEntity e) const override {
        // A dungeon whose timer already runs is left out, so another tap or unwrap cannot set it
        // back to full. With `firstLevel_` at 5, a saved level of 3 gives 4 and fails, while 4
        // gives 5 and passes.
        return e.isWardenDungeonButton() && NextLevelNumber(game_) >= firstLevel_ &&
               e.isWardenDungeonHasEnemyOnLevel() && !e.hasWardenDungeonTimer() && e.isFirstBuildPurchased();
    }
    void Execute(GameEntities dungeons) override {
        for (GameEntity dungeon : dungeons) {
            // Leaving before play starts keeps the tap and unwrap flags unspent.
            if (!GameStarted(game_))
                return;
            // Tap and unwrap are one-time signals: once cleared they can be added, and so trigger,
            // again. FirstBuildPurchased stays set because the filter needs it as a condition.
            dungeon.isWardenDungeonPressTapToStart(false);
            dungeon.isWardenDungeonUnwarpBase(false);
            // The full time is read without a check, so the dungeon must already carry
            // WardenDungeonTime.
            dungeon.ReplaceWardenDungeonTimer(dungeon.wardenDungeonTime().value);
        }
    }
    GameContext& game_;
    int firstLevel_;
};

// Counts the reward timer down and keeps itself going: each Replace raises the Added trigger that
// brings the dungeon back for the next step. With 0.05 left and steps of 0.02, the timer passes
// 0.03 and 0.01, then falls below zero and the reward is ready.
class TimerWardenDungeonReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TimerWardenDungeonReactiveSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::WardenDungeonTimer.Added()), world_(world) {}

private:
    // The last step replaces the timer and then removes it, so a dungeon can be queued without
    // one; this test keeps Execute from reading a missing component.
    bool Filter(GameEntity e) const override { return e.hasWardenDungeonTimer(); }
    void Execute(GameEntities dungeons) override {
        const float dt = world_.service<engine::FrameClock>().deltaTime();
        for (GameEntity dungeon : dungeons) {
            const float left = dungeon.wardenDungeonTimer().value - dt;
            dungeon.ReplaceWardenDungeonTimer(left);
            if (left <= 0) {
                // The ready flag outlives the timer, so the rise can wait for a launch or flight
                // to finish.
                dungeon.isGlobalRewardTimerReady(true);
                dungeon.RemoveWardenDungeonTimer();
            }
        }
    }
    engine::World& world_;
};

// Whether a launch or a flight plays now, mirrored on every dungeon.
class NotPlayingMirror final : public DungeonRule, public engine::ecs::INamedSystem {
public:
    // `name` is kept as a bare pointer and must outlive the system, as a string literal does. The
    // two function pointers let one class serve both launch and flight; only lambdas without
    // captures convert to them.
    NotPlayingMirror(const char* name, GameContext& game, const engine::ecs::SlotMatcher& playing,
                     bool (*isPlaying)(GameEntity), void (*setNotPlaying)(GameEntity, bool))
        : DungeonRule(game, {playing.AddedOrRemoved()}),
          name_(name),
          isPlaying_(isPlaying),
          setNotPlaying_(setNotPlaying) {}
    std::string_view name() const override { return name_; }

private:
    void Execute(GameEntities sources) override {
        // The value is inverted: a source that stops playing sets the dungeon's flag to true.
        // Flags are written only when the playing component is added or removed.
        for (GameEntity source : sources)
            for (GameEntity dungeon : Members(dungeons_))
                setNotPlaying_(dungeon, !isPlaying_(source));
    }
    const char* name_;
    bool (*isPlaying_)(GameEntity);
    void (*setNotPlaying_)(GameEntity, bool);
};

// The timer has run and nothing else plays: the dungeon rises, on a main level only.
class StartUpWardenDungeonAnimationReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The trigger fires when the last of the three flags completes the set, whichever that is. The
    // filter tests them again because one may have gone before the system runs.
    StartUpWardenDungeonAnimationReactiveSystem(GameContext& game, const GameConfig& config)
        : ReactiveSystem(game,
                         GameMatcher::AllOf({GameMatcher::GlobalRewardTimerReady, GameMatcher::TntAnimationNotPlaying,
                                             GameMatcher::ElitraAnimationNotPlaying})
                             .Added()),
          game_(game),
          firstLevel_(config.levelforActiveWarden),
          levels_(game, GameMatcher::AllOf({GameMatcher::Level, GameMatcher::VillagerCounter})),
          sticks_(game, GameMatcher::Joystick) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isWardenDungeonButton() && e.isGlobalRewardTimerReady() && e.isTntAnimationNotPlaying() &&
               e.isElitraAnimationNotPlaying();
    }
    void Execute(GameEntities dungeons) override {
        for (GameEntity dungeon : dungeons)
            for (GameEntity level : Members(levels_)) {
                // On a bonus level nothing changes, and the ready flag stays set.
                if (level.isBonusLevel())
                    continue;
                // The UP flag names the step and PlayAnimation marks a step as running. Both are
                // needed: the end system wakes when PlayAnimation is removed and reads the step
                // flag to choose what follows.
                dungeon.isWardenDungeonUPAnimation(true);
                dungeon.isWardenDungeonPlayAnimation(true);
                // Spending the ready flag keeps the end of a later launch or flight from raising
                // the dungeon a second time.
                dungeon.isGlobalRewardTimerReady(false);
                // An equality, unlike the timer's `>=`: only the first level with the dungeon
                // takes the stick away and turns the camera to it. With `firstLevel_` at 5, a
                // saved level of 4 does so and 5 does not.
                if (NextLevelNumber(game_) == firstLevel_) {
                    SetStick(sticks_, false);
                    game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kWardenDungeon);
                }
            }
    }
    GameContext& game_;
    int firstLevel_;
    GameGroup levels_;
    GameGroup sticks_;
};

// An animation step ended: after a rise the dungeon is usable, after the hero's walk in the warden comes out.
class EndWardenDungeonAnimationReasctiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Whatever plays a step must remove PlayAnimation when it finishes, since that removal is the
    // only trigger here.
    EndWardenDungeonAnimationReasctiveSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::WardenDungeonPlayAnimation.Removed()),
          game_(game),
          world_(world),
          sticks_(game, GameMatcher::Joystick),
          heroes_(game, GameMatcher::Player) {}

private:
    bool Filter(GameEntity e) const override { return e.isWardenDungeonButton(); }
    void Execute(GameEntities dungeons) override {
        for (GameEntity dungeon : dungeons) {
            if (dungeon.isWardenDungeonUPAnimation()) {
                dungeon.isWardenDungeonUPAnimation(false);
                // Active opens the dungeon to the hero: the detection and count-down restart
                // filters reject it until this is true.
                dungeon.ReplaceWardenDungeonActive(true);
                GameContext* game = &game_;
                GameEntity stick = FirstMember(sticks_);
                // The tween's setter is empty, so it serves purely as a delay before the camera
                // and stick return to the player. The callback copies the context pointer and the
                // stick entity, not `this` or the loop variable.
                world_.service<engine::TweenManager>()
                    .Value<float>(0.0f, 1.0f, 1.0f, engine::Ease::Linear, [](float) {})
                    .OnComplete([game, stick] {
                        game->CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kPlayer);
                        // The stick may have been destroyed during the delay, so it is checked
                        // when the callback runs.
                        if (stick.alive())
                            stick.ReplaceJoystickActive(true);
                    });
            }
            // This must come before the walk-in branch, which sets the same flag for the step it
            // starts; in the other order that new flag would be cleared at once.
            if (dungeon.isWardenDungeonDownAnimation())
                dungeon.isWardenDungeonDownAnimation(false);
            if (dungeon.isWardenDungeonStartMovePlayerAnimation()) {
                dungeon.isWardenDungeonStartMovePlayerAnimation(false);
                dungeon.isWardenDungeonDownAnimation(true);
                // Starts a second step from inside the end of the first. When PlayAnimation is
                // removed again, this system returns with only the Down flag set and clears it.
                dungeon.isWardenDungeonPlayAnimation(true);
                GameEntity hero = FirstMember(heroes_);
                // Without a live hero the dungeon still sinks; only the change to the warden is
                // skipped.
                if (hero.alive()) {
                    hero.ReplaceVisibilityDisabled(false);
                    hero.ReplaceWardenActive(true);
                }
            }
        }
    }
    GameContext& game_;
    engine::World& world_;
    GameGroup sticks_;
    GameGroup heroes_;
};

// The hero stepped on or off the risen dungeon: with an advert ready its button counts down.
class PlayerInWardenDungeonDetectionAreaReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerInWardenDungeonDetectionAreaReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isWardenDungeonButton() && e.hasWardenDungeonActive() && e.wardenDungeonActive().value;
    }
    void Execute(GameEntities dungeons) override {
        for (GameEntity dungeon : dungeons) {
            const bool inside = dungeon.isPlayerInsideDetectionArea();
            // Recorded before the advert check, so the launch and flight rule knows where the hero
            // stands even when no advert is ready.
            dungeon.ReplaceWardenDungeonPlayerInside(inside);
            if (!dungeon.isRewardReady())
                continue;
            if (inside) {
                // Each entry starts from the full button time; a count broken off by leaving is
                // not resumed.
                dungeon.ReplaceWardenDungeonButtonTimer(dungeon.wardenDungeonButtonTime().value);
            } else if (dungeon.hasWardenDungeonButtonTimer()) {
                // Wherever this file removes the button timer it raises this flag first, both when
                // the count is cancelled and when it runs out.
                dungeon.isWardenDungeonRemoveButtonTimer(true);
                dungeon.RemoveWardenDungeonButtonTimer();
            }
        }
    }
};

// A launch or a flight starting cancels the count-down; both over, it starts again from full.
class WardenDungeonStopWhenRewardActivateReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit WardenDungeonStopWhenRewardActivateReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::TntAnimationNotPlaying.AddedOrRemoved(),
                                GameMatcher::ElitraAnimationNotPlaying.AddedOrRemoved()}) {}

private:
    // Only a hero standing on an active dungeon has a count-down to cancel or restart, so other
    // changes of the two flags are ignored.
    bool Filter(GameEntity e) const override {
        return e.isWardenDungeonButton() && e.hasWardenDungeonActive() && e.wardenDungeonActive().value &&
               e.hasWardenDungeonPlayerInside() && e.wardenDungeonPlayerInside().value;
    }
    void Execute(GameEntities dungeons) override {
        for (GameEntity dungeon : dungeons) {
            // Both flags must be true: if a launch ends while a flight still plays, the count-down
            // stays off. RewardReady is not tested for the restart; the button timer tests it when
            // the count ends.
            if (dungeon.isTntAnimationNotPlaying() && dungeon.isElitraAnimationNotPlaying()) {
                dungeon.ReplaceWardenDungeonButtonTimer(dungeon.wardenDungeonButtonTime().value);
            } else if (dungeon.hasWardenDungeonButtonTimer()) {
                dungeon.isWardenDungeonRemoveButtonTimer(true);
                dungeon.RemoveWardenDungeonButtonTimer();
            }
        }
    }
};

// Counts down while the hero stands on the dungeon and asks for the reward at zero. As with the
// reward timer, replacing the component queues the dungeon for the next step.
class WardenDungeonButtonTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    WardenDungeonButtonTimerReactiveSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::WardenDungeonButtonTimer.Added()), world_(world) {}

private:
    // Leaving, a launch or a flight can remove the timer after the dungeon was queued; such a
    // dungeon is dropped here.
    bool Filter(GameEntity e) const override { return e.hasWardenDungeonButtonTimer(); }
    void Execute(GameEntities dungeons) override {
        const float dt = world_.service<engine::FrameClock>().deltaTime();
        for (GameEntity dungeon : dungeons) {
            const float left = dungeon.wardenDungeonButtonTimer().value - dt;
            if (left <= 0) {
                // The advert may have become unavailable during the count. The timer then still
                // ends, but no reward is asked for.
                if (dungeon.isRewardReady())
                    dungeon.isWardenDungeonShowReward(true);
                dungeon.isWardenDungeonRemoveButtonTimer(true);
                dungeon.RemoveWardenDungeonButtonTimer();
                return;
            }
            dungeon.ReplaceWardenDungeonButtonTimer(left);
        }
    }
    engine::World& world_;
};

// The count-down ended with an advert ready: report its availability and ask for it.
class WardenDungeonShowRewardReactiveSystem final : public DungeonRule {
public:
    WardenDungeonShowRewardReactiveSystem(GameContext& game, AnalyticContext& analytic, AdvContext& adv)
        : DungeonRule(game, {GameMatcher::WardenDungeonShowReward.Added()}), analytic_(analytic), adv_(adv) {}

private:
    // The triggering entities are ignored: one raised flag makes the request for each dungeon in
    // the group.
    void Execute(GameEntities) override {
        for (GameEntity dungeon : Members(dungeons_)) {
            // Cleared first so that the next finished count-down can add it, and trigger this
            // system, again.
            dungeon.isWardenDungeonShowReward(false);
            RequestRewardedAdvert(analytic_, adv_, "warden_reward");
            dungeon.isWaitAdvResult(true);
        }
    }
    AnalyticContext& analytic_;
    AdvContext& adv_;
};

// Keeps the lock button opposite to RewardReady. It listens to both adding and removing, so the
// lock returns when an advert stops being available.
class WardenDungeonShowLockButtonReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit WardenDungeonShowLockButtonReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RewardReady.AddedOrRemoved()) {}

private:
    bool Filter(GameEntity e) const override { return e.isWardenDungeonButton(); }
    void Execute(GameEntities dungeons) override {
        for (GameEntity dungeon : dungeons)
            dungeon.ReplaceWardenDungeonShowLockButton(!dungeon.isRewardReady());
    }
};

}  // namespace

// Builds the whole chain; `game`, `world` and the advert and analytic contexts are held by
// reference in the systems, so they must outlive this object. From `config` the systems copy only
// the first level number.
WardenDungeonReactiveSystems::WardenDungeonReactiveSystems(Contexts& contexts, engine::World& world,
                                                           const GameConfig& config) {
    GameContext& game = contexts.game;
    Add<WardenDungeonNoEnemeyInLevelReactiveSystem>(game);
    Add<FirstBuildPurchaseReactiveSystem>(game);
    Add<WardenDungeonUnwrapBaseReactiveSystem>(game);
    Add<StartTimerWardenDungeonReactiveSystem>(game, config);
    Add<TimerWardenDungeonReactiveSystem>(game, world);
    Add<NotPlayingMirror>(
        "TntPlayAnimationReactiveSystem", game, GameMatcher::LaunchAnimationPlaying,
        [](GameEntity e) { return e.isLaunchAnimationPlaying(); },
        [](GameEntity d, bool v) { d.isTntAnimationNotPlaying(v); });
    Add<NotPlayingMirror>(
        "ElitraPlayAnimationReactiveSystem", game, GameMatcher::ElitraAnimationPlaying,
        [](GameEntity e) { return e.isElitraAnimationPlaying(); },
        [](GameEntity d, bool v) { d.isElitraAnimationNotPlaying(v); });
    Add<StartUpWardenDungeonAnimationReactiveSystem>(game, config);
    Add<EndWardenDungeonAnimationReasctiveSystem>(game, world);
    Add<PlayerInWardenDungeonDetectionAreaReactiveSystem>(game);
    Add<WardenDungeonStopWhenRewardActivateReactiveSystem>(game);
    Add<WardenDungeonButtonTimerReactiveSystem>(game, world);
    Add<WardenDungeonShowRewardReactiveSystem>(game, contexts.analytic, contexts.adv);
    Add<WardenDungeonShowLockButtonReactiveSystem>(game);
    // The handler owns its own dungeon group, captured by value, so it does not depend on this
    // constructor's locals. It writes RewardReady on every dungeon, which in turn drives the lock
    // button.
    AddAdvRewardAvailableHandler(*this, "AdvRewardAvailableHandler", contexts.adv,
                                 [dungeons = GameGroup(game, GameMatcher::WardenDungeonButton)](bool ready) {
                                     for (GameEntity dungeon : Members(dungeons))
                                         dungeon.isRewardReady(ready);
                                 });
}
