/*
 * Carries a unit from measured movement and health through search marks, hits and death to the end
 * of a battle, mostly by systems that react to components written by one another. A hit lowers
 * health, the new health decides the Alive mark, its loss marks the unit dead, and that starts the
 * clean-up, the corpse timer and the recount of both sides. A count written as zero raises the
 * battle's end, which takes combat mode off the game, the fighters and the attack pads. The shared
 * state lives in components on entities, so a skipped write also silences the systems waiting for
 * it. CommonSystems adds most of these in an order that follows this chain.
 */
#include "game/units/model/common_systems.h"

#include <algorithm>

#include "core/common/warden_form.h"
#include "ecs/ecs.h"
#include "engine/nav/path_agent.h"
#include "engine/platform/input.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/model/attack_systems.h"
#include "game/units/model/unit_creation.h"
#include "game/units/model/unit_services.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace {

// A unit at or under this share of its top speed (squared) stands.
constexpr float kStopRatio = 0.02f;
// What a rich agent reports while it stands on an unfinished path, so that it still counts as walking.
constexpr float kStandingOnPathRatio = 0.25f;
constexpr double kAttackPulse = 0.2;
constexpr double kAgroPulse = 0.5;
constexpr double kCorpseDelay = 2.0;
constexpr float kHitFlashFadePerSecond = 5.0f;

// Speed as a share of the top speed, from the unit's path agent.
class VelocityMeasureSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    // The group asks for one kind of path component, chosen by `rich`, so two instances are needed
    // to cover both kinds of agent. Execute relies on the same flag to read the component that the
    // group guarantees.
    VelocityMeasureSystem(const char* name, GameContext& game, bool rich)
        : group_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::MovementSpeed,
                                           rich ? GameMatcher::RichAiPath : GameMatcher::AiPath})),
          rich_(rich),
          name_(name) {}
    std::string_view name() const override { return name_; }

    void Execute() override {
        for (GameEntity unit : Members(group_)) {
            // A unit whose agent is gone measures as zero velocity and so counts as stopped,
            // instead of keeping the last speed it had.
            const engine::PathAgent* agent = rich_ ? unit.richAiPath().value.get() : unit.aiPath().value.get();
            const engine::Vec3 v = agent != nullptr ? agent->velocity() : engine::Vec3(0.0f);
            const float s = unit.movementSpeed().value;
            // Both sides are squared, which saves a root, so the thresholds are squared too. With
            // a top speed of 5, moving at 1 gives 1/25 = 0.04 and counts as moving, while 0.5
            // gives 0.01 and counts as stopped. A top speed of zero would divide by zero, so it
            // gives 0.
            float ratio = s != 0 ? glm::dot(v, v) / (s * s) : 0.0f;
            // Must come before the ratio is stored and compared below: the raised 0.25 lies above
            // the stop ratio, so the unit is marked as moving although its measured velocity stays
            // near zero.
            if (rich_ && agent != nullptr && ratio <= kStopRatio && agent->hasPath() && !agent->reachedDestination())
                ratio = kStandingOnPathRatio;
            // An unchanged value is not put back, so the animators hear only changes; an animal's ratio always
            // is, since its stuck rule looks again at every measure.
            if (!unit.hasVelocity() || unit.velocity().value != v)
                unit.ReplaceVelocity(v);
            if (!unit.hasVelocityRatio() || unit.velocityRatio().value != ratio || unit.isAnimal())
                unit.ReplaceVelocityRatio(ratio);
            // Taken from the corrected ratio, not from the velocity, and both marks are written
            // together so that a measured unit carries exactly one of them.
            const bool stopped = ratio <= kStopRatio;
            unit.isStopped(stopped);
            unit.isMoving(!stopped);
        }
    }

private:
    GameGroup group_;
    bool rich_;
    // Only the pointer is kept, so the text must outlive the system; the string literals passed by
    // CommonSystems do.
    const char* name_;
};

// Turns health into the Alive mark: 1 is alive, 0 is dead. Removing the mark here is what wakes
// DeathSystem, so a hit need only write health. Animals are left out and their mark is not
// touched.
class AliveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AliveSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Health.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && !e.isAnimal() && e.hasHealth(); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units)
            unit.isAlive(unit.health().value > 0);
    }
};

// Wakes on a write of Health alone. A changed MaxHealth shows in the mark only at the next Health
// write, so a caller that sets both should write the maximum first.
class CompletelyHealthySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CompletelyHealthySystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Health.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.hasHealth() && e.hasMaxHealth(); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units)
            unit.isCompletelyHealthy(unit.health().value == unit.maxHealth().value);
    }
};

// A unit that lost Alive dies: its agent and avoidance stop, and every enemy squad is recounted.
class DeathSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DeathSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Alive.Removed()), game_(game) {}

private:
    // Asks for the missing Alive mark again besides the trigger, so a unit that has its mark back
    // by the time of this check is not taken for dead.
    bool Filter(GameEntity e) const override { return e.isUnit() && !e.isAnimal() && !e.isAlive(); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            // Set before the hero is skipped, so the hero is marked dead too. The clean-up and
            // corpse systems below filter for bots and enemies, so they leave him alone.
            unit.isDeath(true);
            if (unit.isPlayer())
                continue;
            // The plain agent is tried first and the rich one only if there is no plain agent to
            // stop. A component may hold an empty pointer, hence the second test.
            if (unit.hasAiPath() && unit.aiPath().value)
                unit.aiPath().value->SetEnabled(false);
            else if (unit.hasRichAiPath() && unit.richAiPath().value)
                unit.richAiPath().value->SetEnabled(false);
            // The fliers have no avoidance to switch off, but a ghast's squad is counted all the same: were it the
            // last of a villager's guards to fall, with no death after it, the cage would stay shut for good.
            if (!unit.isDragon() && !unit.isGhast() && unit.hasAiRVOController() && unit.aiRVOController().value)
                unit.aiRVOController().value->SetEnabled(false);
            if (!unit.isDragon())
                RecountSquads();
        }
    }

    void RecountSquads() {
        // Gathered once and used for every area in the loop; only the squad number differs from
        // one count to the next.
        const auto living = Members(game_, units::LivingEnemies().AllOf({GameMatcher::SquadIndex}));
        for (GameEntity area :
             Members(game_, GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadIndex}))) {
            const int squad = area.squadIndex().value;
            // Counts the living enemies that carry the area's squad number. With living squads 1,
            // 1 and 2, the area of squad 1 gets 2, that of squad 2 gets 1 and that of squad 3 gets
            // 0, which marks it as fallen.
            const int n = static_cast<int>(std::count_if(
                living.begin(), living.end(), [squad](GameEntity e) { return e.squadIndex().value == squad; }));
            // The mark is set before the count, so whoever listens for the new count already finds
            // the mark in step with it.
            area.isSquadAlive(n > 0);
            area.ReplaceSquadCount(n);
            if (!area.isSquadAlive())
                game_.CreateEntity().isSquadDeath(true);
        }
    }

    GameContext& game_;
};

const engine::ecs::Matcher& Sides() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid and nothing is built while the program's globals are still being set up.
    static const engine::ecs::Matcher matcher =
        GameMatcher::AllOf({GameMatcher::Unit}).AnyOf({GameMatcher::Bot, GameMatcher::Enemy});
    return matcher;
}

// A dead unit drops its targets and everyone's targets on it, and is renamed as dead.
class DeathReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DeathReactSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Death.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && (e.isBot() || e.isEnemy()); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            // A unit can die at any point of its attack cycle, so each counter and target is
            // checked for before it is removed.
            if (unit.hasAttackDurationCounter())
                unit.RemoveAttackDurationCounter();
            if (unit.hasAttackRechargeCounter())
                unit.RemoveAttackRechargeCounter();
            if (unit.hasAttackRangeTarget())
                unit.RemoveAttackRangeTarget();
            if (unit.hasAgroRangeTarget())
                unit.RemoveAgroRangeTarget();
            if (unit.isBot())
                unit.isBotWithTwoSwords(false);
            unit.isCombatMode(false);
            unit.isBuffDeactivate(true);
            unit.isBuffActivate(false);
            unit.isAiPathLockMove(true);
            // A copy, taken before the component is written again. A unit without a name ends as
            // the bare prefix.
            const std::string name = unit.hasGameObjectName() ? unit.gameObjectName().value : std::string();
            unit.ReplaceGameObjectName("[DEATH] " + name);
            unit.ReplaceWeaponLevel(-1);
            // Pooled units are kept out of the level's clean-up; the others are marked for it.
            unit.isGameLevelCleanup(!unit.isPoolObject());
            // Targets are stored as hash codes, so a unit without one cannot be found as anybody's
            // target. The loop goes on to the next dead unit instead of returning.
            if (!unit.hasHashCode())
                continue;
            const int hash = unit.hashCode().value;
            // Looks through bots and enemies whether alive or not, and clears each of the two
            // targets separately, since a unit may hold the dead one in either or both. The hero's
            // targets are not cleared here.
            for (GameEntity other : Members(game_, Sides())) {
                if (other.hasAttackRangeTarget() && other.attackRangeTarget().value == hash)
                    other.RemoveAttackRangeTarget();
                if (other.hasAgroRangeTarget() && other.agroRangeTarget().value == hash)
                    other.RemoveAgroRangeTarget();
            }
        }
    }

    GameContext& game_;
};

// Stamps the moment the corpse may start to sink, not a time left to count down: a unit that dies
// at 10 s gets 12.
class CorpseSinkingStartSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CorpseSinkingStartSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::Death.Added()), services_(services) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && (e.isBot() || e.isEnemy()); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units)
            unit.ReplaceCorpseSinkingDelayTime(static_cast<float>(Now(services_.clock) + kCorpseDelay));
    }
    const UnitServices services_;
};

class CorpseSinkingProcessSystem final : public engine::ecs::IExecuteSystem {
public:
    // Units with the Alive mark are excluded, so one that is revived before its time runs out does
    // not sink.
    CorpseSinkingProcessSystem(GameContext& game, const UnitServices& services)
        : services_(services),
          group_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::CorpseSinkingDelayTime})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy})
                           .NoneOf({GameMatcher::Alive})) {}

    void Execute() override {
        if (group_.empty())
            return;
        const auto corpses = Members(group_);
        // Brought to float like the stored moment, so that both sides of the comparison are
        // rounded the same way.
        const float now = static_cast<float>(Now(services_.clock));
        for (GameEntity corpse : corpses) {
            if (corpse.corpseSinkingDelayTime().value > now)
                continue;
            // Removing the timer takes the corpse out of the group, so the sinking is started once
            // for each death.
            corpse.RemoveCorpseSinkingDelayTime();
            corpse.isUnitCorpseStartSinkAnimation(true);
        }
    }

private:
    const UnitServices services_;
    GameGroup group_;
};

// Once the hero's armour is used up its armour look goes, and the level is written again so the pieces redraw.
class ArmorMaterialProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmorMaterialProcessingSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Armor.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasArmor() && e.hasArmorLevel(); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            if (unit.armor().Value >= 1)
                continue;
            unit.ReplaceArmorLevel(unit.armorLevel().value);
            if (unit.hasArmorMaterial())
                unit.RemoveArmorMaterial();
        }
    }
};

// The alive counts of both sides on the current game, with an event when a side comes back from none.
class AliveUnitsCounterSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AliveUnitsCounterSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Alive.AddedOrRemoved()),
          game_(game),
          bots_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Alive})),
          enemies_(game, units::LivingEnemies()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && !e.isAnimal(); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            GameEntity game = game_.currentGameEntity();
            if (game.null())
                return;
            if (unit.isBot()) {
                // The group already reflects the whole batch. If three bots appear at once after
                // none, the first pass finds 3 against an old count of 0, raises the event and
                // stores 3; the other two then find 3 and raise nothing.
                const int n = static_cast<int>(bots_.size());
                // Has to stand before the count is replaced, since it compares with the old value.
                // A count never written is taken as zero, so the first bot of a game raises the
                // event too.
                if (n > 0 && (!game.hasAliveBotsCount() || game.aliveBotsCount().value == 0))
                    game_.CreateEntity().isFirstBotCreated(true);
                game.ReplaceAliveBotsCount(n);
            } else if (unit.isEnemy()) {
                const int n = static_cast<int>(enemies_.size());
                if (n > 0 && (!game.hasAliveEnemiesCount() || game.aliveEnemiesCount().value == 0))
                    game_.CreateEntity().isFirstEnemyCreated(true);
                game.ReplaceAliveEnemiesCount(n);
            }
        }
    }

    GameContext& game_;
    GameGroup bots_;
    GameGroup enemies_;
};

// A side that has nobody left ends the battle.
class AliveBotsObserverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AliveBotsObserverSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveBotsCount.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveBotsCount() && e.aliveBotsCount().value == 0; }
    void Execute(GameEntities) override { game_.CreateEntity().isBattleEnd(true); }
    GameContext& game_;
};

// Raises the battle's end on a new entity of its own, whereas AliveEnemiesObserverSystem below
// marks the game entity itself. BattleEndSystem tells the two apart by that mark.
class AliveEnemyObserverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AliveEnemyObserverSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; }
    void Execute(GameEntities) override { game_.CreateEntity().isBattleEnd(true); }
    GameContext& game_;
};

// Reacts to the same zero as the system above, but ends the level as well. Running out of bots
// ends only the battle.
class AliveEnemiesObserverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AliveEnemiesObserverSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; }
    void Execute(GameEntities games) override {
        for (GameEntity game : games)
            game.isLevelEnd(true);
    }
};

// Two pulses: every 0.2 s units look for a target in attack range, every 0.5 s in agro range. Bots search only
// in a battle; when both pulses fall due together the agro pulse wins.
class SearchTargetsUpdateSystem final : public engine::ecs::IExecuteSystem {
public:
    SearchTargetsUpdateSystem(GameContext& game, const UnitServices& services)
        : services_(services),
          group_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy})) {}

    void Execute() override {
        const double now = Now(services_.clock);
        if (attackDeadline_ <= now) {
            // Counted from now, not from the missed deadline, so a long frame is followed by one
            // pulse and not by a burst. A pulse that runs at 0.25 sets the next for 0.45.
            attackDeadline_ = now + kAttackPulse;
            Pulse(false);
        }
        // Must stay after the attack pulse: it overwrites the marks just set. Both deadlines start
        // at 0, so the first pass already ends with the agro marks.
        if (agroDeadline_ <= now) {
            agroDeadline_ = now + kAgroPulse;
            Pulse(true);
        }
    }

private:
    void Pulse(bool agro) {
        for (GameEntity unit : Members(group_)) {
            // Outside combat mode a bot keeps the marks it has; they are not cleared here. Enemies
            // are not held back by this test.
            if (unit.isBot() && !unit.isCombatMode())
                continue;
            // Exactly one of the two marks is on after a pulse, so one search replaces the other.
            unit.isSearchTargetInAgroRange(agro);
            unit.isSearchTargetInAttackRange(!agro);
        }
    }

    const UnitServices services_;
    GameGroup group_;
    double attackDeadline_ = 0;
    double agroDeadline_ = 0;
};

// Every hit entity is applied in one order: the aura's absorbed health, then armour, then health.
class HitReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Membership in this group decides who can be hurt. A unit that is dead, invulnerable, a
    // dragon or without BuffHealth is not found, so it gets neither damage nor flash. Even a unit
    // with no aura needs the BuffHealth component.
    explicit HitReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Hit.Added()),
          targets_(game, GameMatcher::AllOf(
                             {GameMatcher::Unit, GameMatcher::Alive, GameMatcher::Health, GameMatcher::BuffHealth})
                             .NoneOf({GameMatcher::Invulnerable, GameMatcher::Dragon})) {}

private:
    void Execute(GameEntities hits) override {
        for (GameEntity hit : hits) {
            // A target id of zero means no target.
            if (hit.hasHitTargetId() && hit.hitTargetId().value != 0 && hit.hasDamage()) {
                GameEntity unit = FindInGroup(targets_, hit.hitTargetId().value);
                if (!unit.null())
                    Apply(unit, hit.damage().value);
            }
            // Destroyed whether or not it found a target, so a hit is spent in one go and cannot
            // land later.
            hit.Destroy();
        }
    }

    static void Apply(GameEntity unit, int damage) {
        // In this form the damage goes to the form's own health alone; aura, armour and ordinary
        // health are passed over.
        if (InWardenForm(unit)) {
            const int left = unit.hasWardenHealh() ? unit.wardenHealh().value : 0;
            unit.ReplaceWardenHealh(std::max(0, left - damage));
        } else {
            // The aura's value is taken off each hit and is not used up by it. With damage 30,
            // aura 5, armour 10 and health 50, 25 get through the aura, armour falls to 0 and
            // passes on 15, and health ends at 35. A hit smaller than the aura leaves 0, never a
            // negative that would heal.
            int rest = std::max(0, damage - unit.buffHealth().value);
            if (unit.hasArmor() && unit.armor().Value > 0) {
                const int left = unit.armor().Value - rest;
                unit.ReplaceArmor(std::max(0, left));
                // A negative remainder is the damage the armour could not hold. If the armour held
                // it all, nothing is passed on, yet health is still written with its old value.
                rest = left < 0 ? -left : 0;
            }
            // Guards health only: by this point the armour has already taken its share.
            if (!unit.isPlayerRestoreInitialState() && unit.isAlive()) {
                unit.ReplaceHealth(std::max(0, unit.health().value - rest));
                if (unit.hasDataKey() && unit.isPlayerOnBonusLevel())
                    unit.systemTriggerSaveData(true);
            }
        }
        // Given for any hit that reached a unit, even one wholly absorbed. Starting again from 1
        // means that a new hit restarts a fading flash and does not add to it.
        unit.ReplaceHitHighlight(1.0f);
        unit.isHitJumpAnimation(true);
    }

    GameGroup targets_;
};

// The red flash fades over 0.2 s of game time. A paused frame writes nothing, so the flash's listeners (the
// hero's damage feedback among them) are not told again and again while the game stands still.
class HitHighlightSystem final : public engine::ecs::IExecuteSystem {
public:
    HitHighlightSystem(GameContext& game, const UnitServices& services)
        : services_(services), group_(game, GameMatcher::HitHighlight) {}

    void Execute() override {
        const float dt = units::DeltaTime(services_);
        if (dt == 0 || group_.empty())
            return;
        for (GameEntity e : Members(group_)) {
            const float value = e.hitHighlight().value;
            // At zero the writes stop but the component stays, so an old flash costs only this
            // check. A step of 0.05 s takes 1.0 to 0.75, and the clamp keeps a long frame from
            // going below zero.
            if (value > 0)
                e.ReplaceHitHighlight(std::clamp(value - kHitFlashFadePerSecond * dt, 0.0f, 1.0f));
        }
    }

private:
    const UnitServices services_;
    GameGroup group_;
};

// Combat mode is what lets bots search for targets in SearchTargetsUpdateSystem, so until this has
// run they stay idle there.
class BattleStartSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BattleStartSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::BattleStart.Added()), game_(game), ui_(ui) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity e : Members(game_, GameMatcher::CurrentGame))
            e.isCombatMode(true);
        for (GameEntity e : Members(game_, units::AliveFighters()))
            e.isCombatMode(true);
        const auto pads = Members(ui_, UiMatcher::UIAttackPad);
        for (UiEntity pad : pads) {
            pad.isUIAttackPadHide(true);
            pad.isCombatMode(true);
        }
    }

    GameContext& game_;
    UiContext& ui_;
};

class BattleEndSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BattleEndSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(
              game, {GameMatcher::BattleEnd.Added(), GameMatcher::LevelEnd.Added(), GameMatcher::NextStage.Added()}),
          game_(game),
          ui_(ui) {}

private:
    void Execute(GameEntities ends) override {
        for (GameEntity end : ends) {
            for (GameEntity e : Members(game_, GameMatcher::CurrentGame))
                e.isCombatMode(false);
            // Living units are enough here, because DeathReactSystem has already taken combat mode
            // off the fallen bots and enemies. The hero gets no such clean-up, so the loop after
            // this one takes him alive or dead.
            for (GameEntity e : Members(game_, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                                                   .AnyOf({GameMatcher::Bot, GameMatcher::Enemy})))
                e.isCombatMode(false);
            for (GameEntity e : Members(game_, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Player})))
                e.isCombatMode(false);
            const auto pads = Members(ui_, UiMatcher::UIAttackPad);
            for (UiEntity pad : pads)
                pad.isCombatMode(false);
            // An end that carries the LevelEnd mark asks for no clearing of wait points. When the
            // last enemy falls, the separate BattleEnd entity still makes the request.
            if (!end.isLevelEnd())
                game_.CreateEntity().requestStartClearAllWaitPoint(true);
        }
    }

    GameContext& game_;
    UiContext& ui_;
};

// Developer keys: hold both Shifts or I, then 1 toggles the hero, 2 the bots, 3 the enemies.
class FakeInvulnerabilitySystem final : public engine::ecs::IExecuteSystem {
public:
    FakeInvulnerabilitySystem(GameContext& game, const UnitServices& services)
        : services_(services), group_(game, units::AliveFighters()) {}

    void Execute() override {
        const engine::InputState* keys = services_.keys;
        if (keys == nullptr)
            return;
        using engine::Key;
        // The held keys are read by state and the digits by the press itself, so one press toggles
        // once however long it is held.
        const bool held = (keys->GetKey(Key::LeftShift) && keys->GetKey(Key::RightShift)) || keys->GetKey(Key::I);
        if (!held)
            return;
        const auto units = Members(group_);
        if (keys->GetKeyDown(Key::Digit1)) {
            for (GameEntity unit : units)
                if (unit.isPlayer()) {
                    // Toggling the mark moves the unit out of HitReactSystem's targets or back
                    // into them, so its hits are then spent without effect.
                    unit.isInvulnerable(!unit.isInvulnerable());
                    break;
                }
        }
        if (keys->GetKeyDown(Key::Digit2))
            for (GameEntity unit : units)
                if (unit.isBot())
                    unit.isInvulnerable(!unit.isInvulnerable());
        if (keys->GetKeyDown(Key::Digit3))
            for (GameEntity unit : units)
                if (unit.isEnemy())
                    unit.isInvulnerable(!unit.isInvulnerable());
    }

private:
    // The struct is copied, but the input state behind its pointer is not, so that must outlive
    // the system.
    const UnitServices services_;
    GameGroup group_;
};

// The zero is written even if it was zero before. AliveBotsObserverSystem answers such a write
// with a battle end, and the next living bot counted raises the first-bot event again.
class ResetAliveBotCountSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ResetAliveBotCountSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::CapturedWinnerFlag.Added(), GameMatcher::UnwrapBase.Added()}),
          game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity current = game_.currentGameEntity();
        if (!current.null())
            current.ReplaceAliveBotsCount(0);
    }
    GameContext& game_;
};

class CountOfEnemyDeathReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CountOfEnemyDeathReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Death.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isEnemy(); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (!profile.null())
            profile.ReplaceUserDataDeathEnemyOnLevel(0);
    }
    GameContext& game_;
};

}  // namespace

// The class is hidden in the unnamed namespace, so other code can get it only through this
// function. CommonSystems does not add it; the caller has to place it among its own systems.
std::unique_ptr<engine::ecs::ISystem> MakeResetAliveBotCountSystem(GameContext& game) {
    return std::make_unique<ResetAliveBotCountSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeCountOfEnemyDeathReactiveSystem(GameContext& game) {
    return std::make_unique<CountOfEnemyDeathReactiveSystem>(game);
}

CommonSystems::CommonSystems(GameContext& game, UiContext& ui, const UnitServices& services) {
    // Creation comes first, ahead of the systems that measure, count and judge the units.
    Add(MakeCreateUnitReactSystem(game, services));
    Add<VelocityMeasureSystem>("VelocityMeasureByAiPathSystem", game, false);
    // A rich agent that stands on an unfinished path still counts as walking.
    Add<VelocityMeasureSystem>("VelocityMeasureByRichAiPathSystem", game, true);
    // From here to the observers the order follows a death: health, Alive, Death, clean-up,
    // counts, end of battle. Each system stands after the one whose writes it waits for.
    Add<AliveSystem>(game);
    Add<CompletelyHealthySystem>(game);
    Add<DeathSystem>(game);
    Add<DeathReactSystem>(game);
    Add<CorpseSinkingStartSystem>(game, services);
    Add<CorpseSinkingProcessSystem>(game, services);
    Add<ArmorMaterialProcessingSystem>(game);
    Add<AliveUnitsCounterSystem>(game);
    Add<AliveBotsObserverSystem>(game);
    Add<AliveEnemyObserverSystem>(game);
    Add<AliveEnemiesObserverSystem>(game);
    Add<SearchTargetsUpdateSystem>(game, services);
    // Stands between the search marks and the handling of hits, so the attack cycle comes after
    // the marks it may need and before the hits are applied.
    Add<AttackSystems>(game, services);
    // Comes after AliveSystem, so health lowered here is judged when AliveSystem next runs. Until
    // then a unit at zero health still counts as alive, and further hits leave it at zero.
    Add<HitReactSystem>(game);
    Add<HitHighlightSystem>(game, services);
    Add<BattleStartSystem>(game, ui);
    Add<BattleEndSystem>(game, ui);
    Add<FakeInvulnerabilitySystem>(game, services);
}
