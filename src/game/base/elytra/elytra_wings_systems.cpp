/*
 * Runs the air strike as a set of ECS systems that talk to one another through components and
 * flags on the airport, the target cross and the elytra player. A ready airport with the hero
 * inside raises ElytraNeedToActivate, and the strike then switches on. While it lasts, an attack
 * clock ticks, enemies around the cross are listed, a bomb is thrown, and ground contact turns
 * into damage and an explosion. Running out of bombs, the last enemy falling or a level change
 * raises ElytraNeedToDeactivate. Groups match ElytraActive by presence, so systems that need a
 * running strike also ask ElytraStrikeActive.
 */
#include "game/base/elytra/elytra_wings_systems.h"

#include <algorithm>
#include <cmath>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/tools/game_tools_geometry.h"
#include "core/views/instance_heap.h"
#include "ecs/ecs.h"
#include "engine/core/rotation.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/elytra/elytra_views.h"
#include "game/levels/camera/game_cameras.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/units/model/hit_request.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

// Used by ElytraBombsPerStrike for levels below 0, that is before the first upgrade, and when the
// offer table is empty.
constexpr int kBombsBeforeFirstLevel = 10;
// Squared because it is compared with GetSqrDistance: a hero within 16 units, edge included, is
// near enough.
constexpr float kDanceDistanceSqr = 16.0f * 16.0f;

// A strike cut off by closing the game counts as spent: the reload starts again from the full time.
class ElytraAvailabilityProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The reload length is handed in here, while the group demands Availability, so an airport
    // that has no such component yet is passed over.
    ElytraAvailabilityProcessingSystem(GameContext& game, int reloadSeconds)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()),
          reloadSeconds_(reloadSeconds),
          airports_(game, GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::Availability})) {}

private:
    void Execute(GameEntities loaded) override {
        // The loaded entities serve only as a trigger and their contents are not read. Should
        // several arrive together, the first pass sets Availability to true and the later passes
        // skip the same airports.
        for (std::size_t i = 0; i < loaded.size(); ++i)
            for (GameEntity airport : Members(airports_)) {
                // Unavailable with a reload of exactly 0 is the mark of a strike in progress:
                // ElytraActivateSystem clears Availability and leaves the timer alone, and
                // ElytraReturnControlToPlayer writes both when the strike is over. An airport
                // still counting down has a timer above 0 and keeps its remaining time.
                if (airport.availability().Value || !airport.hasTimerReady() || airport.timerReady().value != 0)
                    continue;
                airport.ReplaceAvailability(true);
                airport.ReplaceTimerReady(reloadSeconds_);
                // Requests a save of the corrected pair, so that the next load does not find the
                // interrupted strike again.
                airport.systemTriggerSaveData(true);
            }
    }

    int reloadSeconds_;
    GameGroup airports_;
};

// The hero is parked hidden at the airport, the strike's three entities switch on and the elytra camera goes live.
class ElytraActivateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Two triggers lead here: the request raised by the detection area or reload systems, and the
    // finish of the airport's prepared action. Both must sit on the airport to pass Filter.
    explicit ElytraActivateSystem(GameContext& game)
        : ReactiveSystem(game,
                         {GameMatcher::ElytraNeedToActivate.Added(), GameMatcher::TimerActionPreparedFinish.Added()}),
          game_(game),
          strike_(game, GameMatcher::ElytraActive),
          heroes_(game, GameMatcher::Player) {}

private:
    bool Filter(GameEntity e) const override { return e.isElytraAirport(); }
    void Execute(GameEntities) override {
        // Walks the whole strike group and not the triggering airport, since the cross and the
        // elytra player have to switch on with it. They are in the group before the strike begins
        // because ElytraActive is held with the value false between strikes.
        for (GameEntity e : Members(strike_)) {
            if (e.isElytraAirport()) {
                // The waiting point is optional: without the component, or with an empty
                // reference, the hero is hidden where it stands.
                if (e.hasElytraPlayerWaitingPoint())
                    if (engine::SceneTransform* point = e.elytraPlayerWaitingPoint().value.get())
                        for (GameEntity hero : Members(heroes_))
                            hero.ReplacePosition(point->position());
                // Saved at once, so that closing the game in mid-strike leaves the state that
                // ElytraAvailabilityProcessingSystem looks for after loading.
                e.ReplaceAvailability(false);
                e.systemTriggerSaveData(true);
            }
            // The camera starts on the cross, which the stick moves. ElytraDeactivateSystem later
            // points this same camera at the elytra player.
            if (e.isElytraTargetCross())
                AimVirtualCamera(game_, game_cameras::kAirStrike, TransformOf(e));
            // The new value is what ElytraStrikeActive is asked about afterwards. It also reaches
            // CheckElitraActiveReactiveSystem, which marks the reward group as playing when the
            // airport is written.
            e.ReplaceElytraActive(true);
            for (GameEntity hero : Members(heroes_))
                hero.ReplaceVisibilityDisabled(true);
            game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kAirStrike);
            // Raised after ElytraActive; the cross and the elytra player views both listen for it
            // to begin their opening movement.
            e.isElytraStartingProcess(true);
            e.isPulseAnimationAreaActivate(false);
        }
    }

    GameContext& game_;
    GameGroup strike_;
    GameGroup heroes_;
};

// The elytra player has landed: the hero reappears, the airport reloads and the game camera comes back unless a
// TNT throw holds the camera.
class ElytraReturnControlToPlayer final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ElytraReturnControlToPlayer(GameContext& game, int reloadSeconds)
        : ReactiveSystem(game, GameMatcher::ElytraGiveControlBackToPlayer.Added()),
          game_(game),
          reloadSeconds_(reloadSeconds),
          airports_(game, GameMatcher::ElytraAirport),
          heroes_(game, GameMatcher::Player),
          launchers_(game, GameMatcher::AllOf({GameMatcher::Launcher, GameMatcher::LauncherActive})) {}

private:
    // The hand-over flag counts on the elytra player alone, which is the entity that finishes the
    // landing.
    bool Filter(GameEntity e) const override { return e.isElytraPlayer(); }
    void Execute(GameEntities players) override {
        for (GameEntity player : players) {
            player.ReplaceElytraActive(false);
            // Lowered here so that the next strike's landing, raised by
            // ElytraPlayerDeactivateReactSystem, begins from a cleared flag.
            player.isElytraEndingProcess(false);
            for (GameEntity airport : Members(airports_)) {
                // The full reload time written here also reaches ElytraCheckZeroTimerReactSystem,
                // which withdraws the ready mark from the reward group once the timer is 1 or
                // more.
                airport.ReplaceTimerReady(reloadSeconds_);
                // This write lets CheckElitraActiveReactiveSystem lower the reward group's playing
                // flag, so that offers are no longer held back.
                airport.ReplaceElytraActive(false);
                airport.ReplaceAvailability(true);
                airport.systemTriggerSaveData(true);
            }
            for (GameEntity hero : Members(heroes_))
                hero.ReplaceVisibilityDisabled(false);
            // The launcher group is looked up at the moment of landing. If a throw is under way,
            // no camera request is made and the throw keeps its view.
            if (launchers_.empty())
                game_.CreateEntity().AddRequestSetVirtualCameraLive(game_cameras::kPlayer);
        }
    }

    GameContext& game_;
    int reloadSeconds_;
    GameGroup airports_;
    GameGroup heroes_;
    // Launchers that carry LauncherActive; an empty group means the camera is free to go back to
    // the player.
    GameGroup launchers_;
};

// The end of a strike freezes the cross (it glides home) and turns the elytra camera to the elytra player.
class ElytraDeactivateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // There is no Filter, so the request may sit on different kinds of entity: the elytra player
    // when bombs run out or the level changes, or the entity that holds the enemy count when the
    // last enemy dies.
    explicit ElytraDeactivateSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraNeedToDeactivate.Added()),
          strike_(game, GameMatcher::ElytraActive),
          game_(game) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity e : Members(strike_)) {
            if (e.isElytraTargetCross()) {
                // Mobility is withdrawn before the ending process is raised, so the stick's
                // movement is already locked when the cross view hears that it should glide back.
                e.ReplaceMobility(false);
                e.isElytraEndingProcess(true);
            }
            if (e.isElytraPlayer())
                AimVirtualCamera(game_, game_cameras::kAirStrike, TransformOf(e));
        }
    }

    GameGroup strike_;
    GameContext& game_;
};

// The cross is home: the elytra player lands.
class ElytraPlayerDeactivateReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Listens to ElytraActive writes on whatever entity they occur; Filter then narrows them to a
    // cross for which the strike is no longer active.
    explicit ElytraPlayerDeactivateReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraActive.Added()),
          players_(game, GameMatcher::AllOf({GameMatcher::ElytraPlayer, GameMatcher::ElytraActive})) {}

private:
    bool Filter(GameEntity e) const override { return e.isElytraTargetCross() && !ElytraStrikeActive(e); }
    void Execute(GameEntities) override {
        for (GameEntity player : Members(players_))
            if (ElytraStrikeActive(player))
                player.isElytraEndingProcess(true);
    }

    GameGroup players_;
};

// Any write of a first building's purchase state shows the airport from its unlock level on.
class ElytraInitializeShowAirportSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The trigger is a write and not a change of value, so the check also runs when a purchase
    // state is written again with what it already held.
    explicit ElytraInitializeShowAirportSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()),
          game_(game),
          airports_(game, GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::ElytraUnlockLevelNumber})) {}

private:
    bool Filter(GameEntity e) const override { return e.isFirstBuild(); }
    void Execute(GameEntities) override {
        // The first airport's unlock level decides for all airports in the group. No airport, or a
        // level number below that unlock level, ends the check; with an unlock level of 2, level 1
        // shows nothing and level 2 shows the airport.
        GameEntity first = FirstMember(airports_);
        if (first.null() || GameLevelNumber(game_, kNoLevelNumber) < first.elytraUnlockLevelNumber().value)
            return;
        for (GameEntity airport : Members(airports_)) {
            // Airports already shown are left alone, so repeated purchase writes do not send
            // Active and BuildHide to their listeners again.
            if (SetActiveOn(airport))
                continue;
            airport.ReplaceActive(true);
            airport.ReplaceBuildHide(false);
        }
    }

    GameContext& game_;
    GameGroup airports_;
};

// The stick steers the cross while a strike is on; its speed follows the squared deflection.
class ElytraGamePadMoveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // AccelerationCurve and MovementSpeed are part of the match, so the loop can read both from a
    // cross without checking for them.
    explicit ElytraGamePadMoveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::JoystickDirection.Added()),
          crosses_(game, GameMatcher::AllOf({GameMatcher::ElytraTargetCross, GameMatcher::ElytraActive,
                                             GameMatcher::AccelerationCurve, GameMatcher::MovementSpeed})) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasJoystickDirection() && e.hasJoystickDirectionAngle() && e.hasJoystickActive();
    }
    void Execute(GameEntities joysticks) override {
        for (GameEntity joystick : joysticks) {
            // A released stick writes no velocity here, so this system leaves the cross with
            // whatever velocity it last had.
            if (!joystick.joystickActive().value)
                continue;
            const engine::Vec2 d = joystick.joystickDirection().value;
            for (GameEntity cross : Members(crosses_)) {
                if (!ElytraStrikeActive(cross))
                    continue;
                // The curve is read at the squared length of the deflection and its result scales
                // the velocity, which makes small movements finer. With a straight 0 to 1 curve
                // and speed 8, a sideways deflection of 0.6 gives 0.6 * 8 * 0.36, about 1.73 units
                // per second, and full deflection gives 8.
                const float a = cross.accelerationCurve().value.Evaluate(d.x * d.x + d.y * d.y);
                const float s = cross.movementSpeed().value;
                // The stick's vertical axis becomes world z; y stays 0, so the cross keeps its
                // height.
                cross.ReplaceVelocity({d.x * s * a, 0.0f, d.y * s * a});
            }
        }
    }

    GameGroup crosses_;
};

// The hero stopping in a ready airport's zone starts a strike while enemies live.
class ElytraPlayerInsideDetectionAreaSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Covers the hero who arrives after the reload has ended. The opposite order, a hero already
    // inside when the timer reaches 0, is handled by ElytraCheckZeroTimerReactSystem.
    explicit ElytraPlayerInsideDetectionAreaSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Added()),
          enemies_(game, units::LivingEnemies()) {}

private:
    bool Filter(GameEntity e) const override { return e.isElytraAirport() && e.hasTimerReady(); }
    void Execute(GameEntities airports) override {
        for (GameEntity airport : airports)
            if (airport.timerReady().value == 0 && !enemies_.empty())
                airport.isElytraNeedToActivate(true);
    }

    GameGroup enemies_;
};

// The reload tells the offers whether the strike is free, and starts one for a hero waiting in the zone.
class ElytraCheckZeroTimerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraCheckZeroTimerReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TimerReady.Added()), game_(game), enemies_(game, units::LivingEnemies()) {}

private:
    // Runs on each collected timer write of an airport, so the reward flags below are guarded
    // against being set again at every step of the countdown.
    bool Filter(GameEntity e) const override { return e.isElytraAirport() && e.hasTimerReady(); }
    void Execute(GameEntities airports) override {
        const bool started = GameStarted(game_);
        GameEntity rewards = game_.tNTAndElitraRewardGroupEntity();
        for (GameEntity airport : airports) {
            const int timer = airport.timerReady().value;
            // Without a started game or a reward group, just the offer part is skipped; the start
            // of a strike and the save request below still go ahead.
            if (started && !rewards.null()) {
                // Comparing with the current mark makes this fire on the change to ready, so
                // requestElitraLouncherZero is raised once per reload and not on further writes of
                // 0. The branch below removes the mark as soon as a new reload is running.
                if (timer <= 0 && !rewards.isRewardElitraReady()) {
                    rewards.isRewardElitraReady(true);
                    rewards.requestElitraLouncherZero(true);
                }
                if (timer >= 1 && rewards.isRewardElitraReady())
                    rewards.isRewardElitraReady(false);
            }
            if (timer == 0 && airport.isPlayerInsideDetectionArea() && !enemies_.empty())
                airport.isElytraNeedToActivate(true);
            airport.systemTriggerSaveData(true);
        }
    }

    GameContext& game_;
    GameGroup enemies_;
};

// Moves the elytra level by one step per request, within -1 and the highest level. Level -1 stands
// for no upgrade yet and 0 is the first row of the offer table. The new level reaches the bomb
// count through ElytraChangeMaxBombCountReactiveSystem, which reacts to the write.
class ElytraLevelUpReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraLevelUpReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::ElytraLevelUp.Added(), GameMatcher::ElytraLevelDown.Added()}),
          players_(game, GameMatcher::AllOf({GameMatcher::ElytraPlayer, GameMatcher::ElytraLevelUpgrade,
                                             GameMatcher::ElytraMaxLevelUpgrade})) {}

private:
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests) {
            // Both flags are tested separately, so a request that carries the two goes up first
            // and then down. At the highest level the step up is refused and the step down still
            // happens.
            if (request.isElytraLevelUp())
                for (GameEntity player : Members(players_))
                    if (player.elytraLevelUpgrade().value < player.elytraMaxLevelUpgrade().value)
                        player.ReplaceElytraLevelUpgrade(player.elytraLevelUpgrade().value + 1);
            if (request.isElytraLevelDown())
                for (GameEntity player : Members(players_))
                    if (player.elytraLevelUpgrade().value >= 0)
                        player.ReplaceElytraLevelUpgrade(player.elytraLevelUpgrade().value - 1);
        }
    }

    GameGroup players_;
};

// A stored level outside the offer table is brought back into it before it is used.
class ElytraChangeMaxBombCountReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Takes its own copy of the offer table, so the bomb counts do not depend on how long the
    // settings live.
    ElytraChangeMaxBombCountReactiveSystem(GameContext& game, std::vector<int> ammoCount)
        : ReactiveSystem(game, GameMatcher::ElytraLevelUpgrade.Added()), ammoCount_(std::move(ammoCount)) {}

private:
    bool Filter(GameEntity e) const override { return e.hasElytraLevelUpgrade(); }
    void Execute(GameEntities players) override {
        for (GameEntity player : players) {
            // Falls back to the last index of the table when the player has no highest level yet,
            // for instance if a stored level is written before ElytraOfferLevelsInitializeSystem
            // has run.
            const int max = player.hasElytraMaxLevelUpgrade() ? player.elytraMaxLevelUpgrade().value
                                                              : static_cast<int>(ammoCount_.size()) - 1;
            const int level = player.elytraLevelUpgrade().value;
            // The inner max keeps the upper bound from dropping below -1, as std::clamp requires
            // its low bound not to exceed its high one. With five table rows the range is -1 to 4,
            // so a stored 7 becomes 4; with an empty table only -1 is left.
            const int clamped = std::clamp(level, -1, std::max(max, -1));
            // Writing the corrected level triggers this system once more. It settles there,
            // because the level then equals its clamped value and is not written again.
            if (clamped != level)
                player.ReplaceElytraLevelUpgrade(clamped);
            player.ReplaceElytraBombsMaxCount(ElytraBombsPerStrike(ammoCount_, clamped));
        }
    }

    std::vector<int> ammoCount_;
};

// The elytra player is over the cross while they are close.
class ElytraDestinationObserverSystem final : public engine::ecs::IExecuteSystem {
public:
    // The player must already carry DestinationReached, as the loop reads the old value before
    // deciding whether to write a new one.
    explicit ElytraDestinationObserverSystem(GameContext& game)
        : crosses_(game, GameMatcher::ElytraTargetCross),
          players_(game, GameMatcher::AllOf({GameMatcher::ElytraPlayer, GameMatcher::DestinationReached})) {}

    void Execute() override {
        for (GameEntity cross : Members(crosses_))
            for (GameEntity player : Members(players_)) {
                const float q = GameTools::GetSqrDistance(ScenePosition(cross), ScenePosition(player));
                const bool reached = player.destinationReached().value;
                // The two limits are squared distances and lie apart on purpose: the mark is set
                // below about 0.32 units and cleared beyond about 1.73. In between the old value
                // stands, so a glider hovering near one limit does not flip the mark every frame.
                // Writing on a change alone also spares the listeners.
                if (q > 3.0f && reached)
                    player.ReplaceDestinationReached(false);
                else if (q < 0.1f && !reached)
                    player.ReplaceDestinationReached(true);
            }
    }

private:
    GameGroup crosses_;
    GameGroup players_;
};

// Ends the strike when the last bomb is thrown. The throw in ElytraShootProjectileReactSystem
// lowers the count, and reaching 0 raises the request that ElytraDeactivateSystem answers. The
// filter keeps count writes outside a strike, such as a refill, from ending anything.
class ElytraBombsCountObserverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraBombsCountObserverSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraBombsCount.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isElytraPlayer() && ElytraStrikeActive(e) && e.hasElytraBombsCount();
    }
    void Execute(GameEntities players) override {
        for (GameEntity player : players)
            if (player.elytraBombsCount().value == 0)
                player.isElytraNeedToDeactivate(true);
    }
};

// The attack clock never stops; each time it runs out it ticks and starts again.
class ElytraAttackRateObserverSystem final : public engine::ecs::IExecuteSystem {
public:
    // ElytraActive is required by presence, so the clock also runs between strikes. Ticks raised
    // then are turned away by the filter of ElytraStartAttackReactSystem.
    ElytraAttackRateObserverSystem(GameContext& game, const engine::FrameClock& clock)
        : clock_(clock),
          players_(game, GameMatcher::AllOf({GameMatcher::ElytraActive, GameMatcher::ElytraBombsCount,
                                             GameMatcher::ElytraPlayer, GameMatcher::ElytraAttackTimer,
                                             GameMatcher::ElytraAttackTimeCounter})) {}

    void Execute() override {
        for (GameEntity player : Members(players_)) {
            float counter = player.elytraAttackTimeCounter().value;
            // The tick comes in the first frame that finds the counter at 0 or below, one frame
            // after it was counted down. The counter restarts from the full interval and the
            // overshoot is dropped, so with an interval of 0.5 the real gap is slightly longer
            // than half a second.
            if (counter > 0) {
                counter -= clock_.deltaTime();
            } else {
                player.isElytraStartAttack(true);
                counter = player.elytraAttackTimer().value;
            }
            player.ReplaceElytraAttackTimeCounter(counter);
        }
    }

private:
    const engine::FrameClock& clock_;
    GameGroup players_;
};

// The living enemies around the cross are the targets of this tick, in the enemies' order.
class ElytraStartAttackReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // HashCode is required of the enemies because targets are passed on by that number and not by
    // entity, and are looked up again when they are needed.
    explicit ElytraStartAttackReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraStartAttack.Added()),
          crosses_(game, GameMatcher::AllOf({GameMatcher::ElytraTargetCross, GameMatcher::ElytraAttackRange})),
          enemies_(game, units::LivingEnemies().AllOf({GameMatcher::HashCode})) {}

private:
    // With no bombs left no new list is written, so bombs still falling deal their damage to the
    // list of the last tick.
    bool Filter(GameEntity e) const override {
        return e.isElytraPlayer() && ElytraStrikeActive(e) && e.hasElytraBombsCount() && e.elytraBombsCount().value > 0;
    }
    void Execute(GameEntities players) override {
        for (GameEntity player : players)
            for (GameEntity cross : Members(crosses_)) {
                const float range = cross.elytraAttackRange().value;
                const engine::Vec3 centre = ScenePosition(cross);
                // Cleared for each cross, so the lists are not merged: with several crosses the
                // last one decides.
                targets_.clear();
                for (GameEntity enemy : Members(enemies_))
                    if (GameTools::GetSqrDistance(ScenePosition(enemy), centre) <= range * range)
                        targets_.push_back(enemy.hashCode().value);
                // An empty list is written as well. It replaces the previous targets and makes the
                // filter of ElytraShootProjectileReactSystem hold back the throw, so a tick over
                // empty ground costs no bomb.
                player.ReplaceElytraAttackTargetsList(targets_);
            }
    }

    GameGroup crosses_;
    GameGroup enemies_;
    std::vector<int> targets_;  // each tick's list, in the room of the ticks before
};

// One bomb is dropped from the elytra player towards the first target.
class ElytraShootProjectileReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ElytraShootProjectileReactSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::ElytraAttackTargetsList.Added()),
          game_(game),
          world_(world),
          enemies_(game, units::LivingEnemies().AllOf({GameMatcher::HashCode})) {}

private:
    // Reacts to the written target list, which ties each throw to a tick that found at least one
    // enemy.
    bool Filter(GameEntity e) const override {
        return e.isElytraPlayer() && ElytraStrikeActive(e) && e.hasElytraAttackTargetsList() &&
               !e.elytraAttackTargetsList().value.empty();
    }
    void Execute(GameEntities players) override {
        for (GameEntity player : players) {
            const int first = player.elytraAttackTargetsList().value.front();
            // The listed enemy is searched among the living again. If it has died since the list
            // was made, the tick is dropped and no bomb is spent.
            GameEntity aim = FindInGroup(enemies_, first);
            if (aim.null())
                continue;
            GameEntity bomb = game_.CreateEntity();
            // With a view, Init ties the copy to the new entity. Without one, the flag and
            // position are added by hand, so that the bomb is still an entity that
            // ElytraProjectileObserverSystem can follow.
            if (ElytraProjectileView* view = MakeBomb(player)) {
                view->Init(bomb);
                view->transform().SetLocalScale(engine::Vec3{1.0f});
            } else {
                bomb.isElytraProjectile(true);
                bomb.AddPosition(ScenePosition(player));
            }
            // Despite its name the component receives a point, the target's position at the moment
            // of the throw. The bomb does not follow an enemy that walks on.
            bomb.ReplaceElytraProjectileMovementDirection(ScenePosition(aim));
            // Lets the glider's view react to the throw, as it listens for ElytraAttack.
            player.isElytraAttack(true);
            // Counted for bombs with and without a view alike. The write wakes
            // ElytraBombsCountObserverSystem, which ends the strike at 0.
            player.ReplaceElytraBombsCount(player.elytraBombsCount().value - 1);
        }
    }

    // A copy of the pattern's template from the run's pool, at the glider, under the instance heap.
    ElytraProjectileView* MakeBomb(GameEntity player) {
        // Each missing piece, from the pattern component to the scene loader, gives a null result,
        // which the caller answers with a bomb that has no view.
        if (!player.hasElytraProjectileView())
            return nullptr;
        ElytraProjectileView* prototype = player.elytraProjectileView().value.get();
        if (prototype == nullptr || prototype->sourceTemplate == nullptr ||
            world_.TryService<engine::SceneLoader>() == nullptr)
            return nullptr;
        return ProjectilePool::Of(world_).Take<ElytraProjectileView>(
            *prototype->sourceTemplate, ScenePosition(player), engine::Quat(1, 0, 0, 0), InstanceHeap::Parent(world_));
    }

    GameContext& game_;
    engine::World& world_;
    GameGroup enemies_;
};

// A bomb at ground level explodes.
class ElytraProjectileObserverSystem final : public engine::ecs::IExecuteSystem {
public:
    // Bombs already marked as grounded are outside the group, so one bomb yields one damage
    // trigger and one explosion however long its entity remains.
    explicit ElytraProjectileObserverSystem(GameContext& game)
        : game_(game),
          bombs_(game, Matcher(GameMatcher::ElytraProjectile).NoneOf({GameMatcher::ElytraProjectileGrounded})) {}

    void Execute() override {
        for (GameEntity bomb : Members(bombs_)) {
            const engine::Vec3 at = ScenePosition(bomb);
            // Ground level is y = 0. A fast bomb may be found a little below it, and the explosion
            // is requested at that very position.
            if (at.y > 0)
                continue;
            bomb.isElytraProjectileHitDamageTrigger(true);
            // Takes the bomb out of the observed group; without it the bomb would burst again in
            // the next frame.
            bomb.isElytraProjectileGrounded(true);
            game_.CreateEntity().AddElytraShowExplosionRequest(at);
        }
    }

private:
    GameContext& game_;
    GameGroup bombs_;
};

// Every enemy listed at the latest tick takes one bomb's damage, wherever the bomb fell.
class ElytraProjectileGiveDamageToEnemySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Targets come from the player's list and not from the bomb, which is why the player must
    // carry ElytraAttackTargetsList and the bomb's own position is not read.
    explicit ElytraProjectileGiveDamageToEnemySystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraProjectileHitDamageTrigger.Added()),
          game_(game),
          players_(game, GameMatcher::AllOf({GameMatcher::ElytraPlayer, GameMatcher::ElytraAttackTargetsList})),
          enemies_(game, units::LivingEnemies().AllOf({GameMatcher::HashCode})) {}

private:
    void Execute(GameEntities bombs) override {
        // Only the number of bombs matters here. Two bombs landing together over a list of three
        // enemies raise six hits: with damage 20 and 40, an ordinary enemy takes 40 in total and
        // an enderman 80.
        for (std::size_t i = 0; i < bombs.size(); ++i)
            for (GameEntity player : Members(players_)) {
                const int damage = player.hasDamage() ? player.damage().value : 0;
                // Without a value of their own, endermen take the ordinary damage; without any
                // damage component both are 0.
                const int toEnderman = player.hasDamageToEnderMan() ? player.damageToEnderMan().value : damage;
                for (int target : player.elytraAttackTargetsList().value) {
                    GameEntity enemy = FindInGroup(enemies_, target);
                    // Enemies that died between the tick and the impact are no longer in the group
                    // and receive no hit.
                    if (!enemy.null())
                        RaiseHit(game_, enemy.isEnderman() ? toEnderman : damage, target);
                }
            }
    }

    GameContext& game_;
    GameGroup players_;
    GameGroup enemies_;
};

// Each blast is its own copy of the effect, gone once its last spark has died: copies left standing after they
// stopped would pile up under the instance heap, one for every bomb for the whole run.
class ElytraSpawnExplosionReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ElytraSpawnExplosionReactSystem(GameContext& game, engine::World& world, const engine::SceneTemplate* explosion)
        : ReactiveSystem(game, GameMatcher::ElytraShowExplosionRequest.Added()),
          world_(world),
          explosion_(explosion),
          airports_(game, GameMatcher::ElytraAirport) {}

private:
    // The request is an entity of its own that carries the position, and it is used up at the end
    // of the loop in Execute.
    bool Filter(GameEntity e) const override { return e.hasElytraShowExplosionRequest(); }
    void Execute(GameEntities requests) override {
        auto* loader = world_.TryService<engine::SceneLoader>();
        for (GameEntity request : requests) {
            if (loader != nullptr && explosion_ != nullptr)
                for (std::size_t i = 0; i < airports_.size(); ++i) {
                    engine::SceneObject& fx =
                        loader->Instantiate(*explosion_, request.elytraShowExplosionRequest().value, engine::Quat{},
                                            &InstanceHeap::Parent(world_));
                    auto* effect = fx.GetBehaviour<engine::ParticleEffect>();
                    // A copy without a ParticleEffect could not report that it has stopped, so
                    // nothing would remove it later; it is destroyed at once.
                    if (effect == nullptr) {
                        world_.Destroy(fx);
                        continue;
                    }
                    // The callback takes the world and the object as locals, so it does not hold
                    // on to this system. It is set before Play, so that it is in place when the
                    // effect stops.
                    engine::World& world = world_;
                    engine::SceneObject* blast = &fx;
                    effect->SetStoppedCallback([&world, blast] { world.Destroy(*blast); });
                    effect->Play();
                }
            // Destroyed even when no effect could be made, so that requests do not gather up.
            request.Destroy();
        }
    }

    engine::World& world_;
    const engine::SceneTemplate* explosion_;
    GameGroup airports_;
};

// Ends the strike when the count of living enemies is written as 0. The request is placed on the
// entity that holds the count, which works because ElytraDeactivateSystem accepts it from whatever
// entity carries it.
class ElytraAllEnemiesDeadReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraAllEnemiesDeadReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.isElytraNeedToDeactivate(true);
    }
};

// A strike still on when another stage or a bonus level is built ends as one whose last enemy fell: its hero
// waits hidden at the camp's airport, and the reward group's playing flag would otherwise hold every later offer
// back while the new level is played.
class ElytraLevelChangeEndsStrikeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraLevelChangeEndsStrikeSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Level.Added()),
          players_(game, GameMatcher::AllOf({GameMatcher::ElytraPlayer, GameMatcher::ElytraActive})) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity player : Members(players_))
            if (ElytraStrikeActive(player))
                player.isElytraNeedToDeactivate(true);
    }

    GameGroup players_;
};

// Copies the airport's strike state into the reward group's playing flag, on when the strike
// starts and off when ElytraReturnControlToPlayer closes it. Without a reward group the state is
// not kept for later.
class CheckElitraActiveReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckElitraActiveReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraActive.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isElytraAirport() && e.hasElytraActive(); }
    void Execute(GameEntities airports) override {
        GameEntity rewards = game_.tNTAndElitraRewardGroupEntity();
        if (rewards.null())
            return;
        for (GameEntity airport : airports)
            rewards.isElitraAnimationPlaying(airport.elytraActive().value);
    }

    GameContext& game_;
};

// A hero near the airport makes it dance now and then.
class ElytraDanceCooldownCheckExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    // Both the last time and the cooldown must be present on the airport, so the wait can be
    // worked out without further checks.
    ElytraDanceCooldownCheckExecuteSystem(GameContext& game, const engine::FrameClock& clock)
        : clock_(clock),
          airports_(game, GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::ElytraDanceLastTime,
                                              GameMatcher::ElytraDanceCooldown})),
          heroes_(game, GameMatcher::Player) {}

    void Execute() override {
        const float now = static_cast<float>(Now(clock_));
        for (GameEntity airport : Members(airports_)) {
            // With a cooldown of 6 and a last dance at second 10, the next one is possible from
            // second 16.
            if (now < airport.elytraDanceLastTime().value + airport.elytraDanceCooldown().value)
                continue;
            for (GameEntity hero : Members(heroes_))
                if (GameTools::GetSqrDistance(ScenePosition(hero), ScenePosition(airport)) <= kDanceDistanceSqr)
                    airport.ReplaceElytraDanceLastTime(now);
        }
    }

private:
    const engine::FrameClock& clock_;
    GameGroup airports_;
    GameGroup heroes_;
};

// The offer table's length fixes the highest elytra level; the elytra player's view knows no configs.
class ElytraOfferLevelsInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    ElytraOfferLevelsInitializeSystem(GameContext& game, int maxLevel)
        : maxLevel_(maxLevel), players_(game, GameMatcher::ElytraPlayer) {}
    // Runs once over the elytra players that exist at initialization. ElytraLevelUpReactiveSystem
    // matches on the component written here, so a player without it cannot change level.
    void Initialize() override {
        for (GameEntity player : Members(players_))
            player.ReplaceElytraMaxLevelUpgrade(maxLevel_);
    }

private:
    int maxLevel_;
    GameGroup players_;
};

}  // namespace

// Turns a level into a number of bombs. With the table {12, 15, 20}, level -1 gives the default of
// 10, level 0 gives 12, and level 5 is held at the last row and gives 20.
int ElytraBombsPerStrike(const std::vector<int>& ammoCount, int level) {
    if (level < 0 || ammoCount.empty())
        return kBombsBeforeFirstLevel;
    // The size is cast to int before subtracting, so the comparison is made between signed
    // numbers; the level is known to be 0 or more when it is cast back to an index.
    return ammoCount[static_cast<std::size_t>(std::min(level, static_cast<int>(ammoCount.size()) - 1))];
}

// Both reload users, the recovery after loading and the normal end of a strike, get the same
// number of seconds. The attack systems are added in the order of their chain: clock, target list,
// throw, ground contact, damage and explosion.
ElytraWingsSystems::ElytraWingsSystems(Contexts& contexts, engine::World& world, const engine::FrameClock& clock,
                                       const ElytraWingsSettings& settings) {
    GameContext& game = contexts.game;
    // The highest level is the last index of the table: five rows give 4, and an empty table gives
    // -1, which leaves no upgrade to reach.
    Add<ElytraOfferLevelsInitializeSystem>(game, static_cast<int>(settings.ammoCount.size()) - 1);
    Add<ElytraAvailabilityProcessingSystem>(game, settings.reloadSeconds);
    Add<ElytraActivateSystem>(game);
    Add<ElytraReturnControlToPlayer>(game, settings.reloadSeconds);
    Add<ElytraDeactivateSystem>(game);
    Add<ElytraPlayerDeactivateReactSystem>(game);
    Add<ElytraInitializeShowAirportSystem>(game);
    Add<ElytraGamePadMoveSystem>(game);
    Add<ElytraPlayerInsideDetectionAreaSystem>(game);
    Add<ElytraCheckZeroTimerReactSystem>(game);
    Add<ElytraLevelUpReactiveSystem>(game);
    Add<ElytraChangeMaxBombCountReactiveSystem>(game, settings.ammoCount);
    Add<ElytraDestinationObserverSystem>(game);
    Add<ElytraBombsCountObserverSystem>(game);
    Add<ElytraAttackRateObserverSystem>(game, clock);
    Add<ElytraStartAttackReactSystem>(game);
    Add<ElytraShootProjectileReactSystem>(game, world);
    Add<ElytraProjectileObserverSystem>(game);
    Add<ElytraProjectileGiveDamageToEnemySystem>(game);
    Add<ElytraSpawnExplosionReactSystem>(game, world, settings.explosion);
    Add<ElytraAllEnemiesDeadReactSystem>(game);
    Add<ElytraLevelChangeEndsStrikeSystem>(game);
    Add<CheckElitraActiveReactiveSystem>(game);
    Add<ElytraDanceCooldownCheckExecuteSystem>(game, clock);
}

namespace {

// Watches a cross in its ending process until it is less than half a unit from its start point;
// 0.25 is the square of that distance.
class ElytraCrossSpriteDisableObserverSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit ElytraCrossSpriteDisableObserverSystem(GameContext& game)
        : crosses_(game, GameMatcher::AllOf({GameMatcher::ElytraTargetCross, GameMatcher::ElytraEndingProcess,
                                             GameMatcher::StartPoint})) {}

    void Execute() override {
        for (GameEntity cross : Members(crosses_))
            if (GameTools::GetSqrDistance(ScenePosition(cross), cross.startPoint().value) < 0.25f)
                cross.ReplaceElytraActive(true);
    }

private:
    GameGroup crosses_;
};

// Flies the elytra player towards the cross on its Position and Rotation components. Each frame it
// turns the heading smoothly towards the bearing of the cross and then moves straight ahead, so
// the path is a curve and not a direct line.
class ElytraPlayerMovementExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    ElytraPlayerMovementExecuteSystem(GameContext& game, const engine::FrameClock& clock)
        : clock_(clock),
          crosses_(game, GameMatcher::ElytraTargetCross),
          players_(game,
                   GameMatcher::AllOf({GameMatcher::ElytraPlayer, GameMatcher::ElytraActive, GameMatcher::Position,
                                       GameMatcher::Rotation, GameMatcher::ElytraSmoothTime, GameMatcher::AngleMaxSpeed,
                                       GameMatcher::ElytraAngleSpeed, GameMatcher::MovementSpeed})) {}

    void Execute() override {
        // One cross is followed, the first in the group; without one the player keeps its place
        // and heading.
        GameEntity cross = FirstMember(crosses_);
        if (cross.null())
            return;
        const float dt = clock_.deltaTime();
        for (GameEntity player : Members(players_)) {
            if (!ElytraStrikeActive(player))
                continue;
            const engine::Vec3 here = player.position().value;
            const engine::Vec3 to = ScenePosition(cross) - here;
            // atan2 takes x before z, so 0 degrees points along +z and 90 along +x, matching the
            // sine and cosine used for the step below. The factor turns radians into degrees.
            const float bearing = std::atan2(to.x, to.z) * 57.29578f;
            const engine::Vec3 euler = engine::EulerDegreesFromQuat(player.rotation().value);
            // Brings the difference into the range above -180 and up to 180, so the turn takes the
            // shorter way. At heading 350 and bearing 10 the difference is -340, which becomes 20:
            // the goal is 370 and the player turns 20 degrees instead of swinging back through
            // 340.
            float d = std::fmod(bearing - euler.y, 360.0f);
            d = d > 180.0f ? d - 360.0f : (d <= -180.0f ? d + 360.0f : d);
            // The turning speed is read from the entity, changed by the damping step and stored
            // again. Starting from 0 each frame would lose the smooth build-up and slowing of the
            // turn.
            float speed = player.elytraAngleSpeed().value;
            const float yaw = SmoothDampAngleStep(euler.y, euler.y + d, speed, player.elytraSmoothTime().value,
                                                  player.angleMaxSpeed().value, dt);
            player.ReplaceElytraAngleSpeed(speed);
            // Built from the yaw alone, so pitch and roll are reset to 0 each frame.
            player.ReplaceRotation(engine::QuatFromEulerDegrees({0.0f, yaw, 0.0f}));
            const float r = yaw / 57.29578f;
            // Moves along the new heading at constant speed whatever the distance to the cross,
            // with the height unchanged. At speed 8 and a frame of 0.02 seconds the step is 0.16
            // units.
            player.ReplacePosition(here +
                                   engine::Vec3{std::sin(r), 0.0f, std::cos(r)} * (dt * player.movementSpeed().value));
        }
    }

private:
    const engine::FrameClock& clock_;
    GameGroup crosses_;
    GameGroup players_;
};

}  // namespace

// Groups the two systems that follow positions frame by frame, the cross near its start point and
// the flight of the player, apart from the strike's main set.
ElytraCrossHomeSystems::ElytraCrossHomeSystems(Contexts& contexts, const engine::FrameClock& clock) {
    Add<ElytraCrossSpriteDisableObserverSystem>(contexts.game);
    Add<ElytraPlayerMovementExecuteSystem>(contexts.game, clock);
}
