/*
 * Carries a hero's basic attack from finding an enemy, through a timed charge, to a melee blow, a
 * warden sweep or an arrow, and then through a recharge. The systems don't call one another; they
 * hand the hero on through its components. A found target sets StartAttack, which starts the
 * charge deadline; the end of the charge sets Attack, which both the hit systems and the recharge
 * react to. AttackRangeTarget and Recharge keep a hero out of the search, so a new attack begins
 * once both are gone.
 */
#include "game/player/attack/player_attack_systems.h"

#include <vector>

#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/warden_form.h"
#include "core/configs/game_config.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/units/model/deadline_system.h"
#include "game/units/model/hit_request.h"
#include "game/units/model/nearest_in_reach.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

bool SameKind(GameEntity a, GameEntity b) {
    // A unit with none of the three flags matches nothing. PlayerHitSystem also walks players, so
    // this test is what keeps the hero from striking itself.
    return (a.isBot() && b.isBot()) || (a.isEnemy() && b.isEnemy()) || (a.isPlayer() && b.isPlayer());
}

// A hero without a view faces nowhere, so nothing stands in front of it.
bool InFront(GameEntity hero, GameEntity unit) {
    // The null test must come first: it stops the facing from being asked of a hero that has no
    // transform.
    return TransformOf(hero) != nullptr &&
           GameTools::IsInFlatFront(Forward(hero), ScenePosition(hero), ScenePosition(unit));
}

// The nearest living enemy in range becomes the target; ties go to the later one.
class PlayerSearchEnemyInAttackRangeSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PlayerSearchEnemyInAttackRangeSystem(GameContext& game)
        : heroes_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Player, GameMatcher::Alive,
                                            GameMatcher::AttackRange, GameMatcher::PlayerBeyondFrontBorderLine})
                            .NoneOf({GameMatcher::AttackRangeTarget, GameMatcher::Recharge})),
          enemies_(game, units::LivingEnemies()) {}

    void Execute() override {
        // With no hero searching, the enemies need not be listed at all.
        if (heroes_.empty())
            return;
        std::vector<units::Placed>& enemies = units::PlacedMembers(enemies_, placed_);
        // Only an enemy with a hash code can be held as a target.
        std::erase_if(enemies, [](const units::Placed& enemy) { return !enemy.entity.hasHashCode(); });
        for (GameEntity hero : Members(heroes_)) {
            // The group's matcher guarantees an attack range here, so it is read without a check.
            const GameEntity chosen = units::NearestInReach(enemies, ScenePosition(hero), hero.attackRange().value);
            if (chosen.null())
                continue;
            // The target is held as a hash code, not as an entity. Later systems look it up again
            // among the living, and a unit that has since left that group comes back as null.
            hero.ReplaceAttackRangeTarget(chosen.hashCode().value);
            // This flag triggers the charge. The target is set before it, so whatever reacts to
            // the flag finds a target in place.
            hero.isStartAttack(true);
        }
    }

private:
    GameGroup heroes_;
    GameGroup enemies_;
    std::vector<units::Placed> placed_;  // each pass lists its candidates again here
};

// A hero's timed state starts on its trigger: `ready` tells the heroes that can start it and `start` sets the
// deadline from the game clock's now.
class HeroDeadlineStartSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    using Ready = bool (*)(GameEntity hero);
    using Start = void (*)(GameEntity hero, float now);
    // Ready and Start are plain function pointers, so the lambdas passed in can't capture
    // anything; what they need must come from the hero or from `now`.
    HeroDeadlineStartSystem(const char* name, GameContext& game, engine::World& world, engine::ecs::Trigger trigger,
                            Ready ready, Start start)
        : ReactiveSystem(game, trigger), name_(name), world_(world), ready_(ready), start_(start) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isPlayer() && ready_(e); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes)
            start_(hero, Now(world_));
    }

    // Only the pointer is kept, so the text must outlive the system; string literals do.
    const char* name_;
    engine::World& world_;
    Ready ready_;
    Start start_;
};

// The melee blow: the target alone, or with the area attack the first units in front of the hero and in range.
class PlayerHitSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerHitSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Attack.Added()),
          game_(game),
          units_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player})) {}

private:
    bool Filter(GameEntity e) const override {
        // The area attack component is required even for a single blow, since its value decides
        // between the two. The warden flag must be present and false, which leaves the active
        // warden to WardenHitSystem.
        return e.isUnit() && e.isPlayer() && e.isWarrior() && e.hasAttackRangeTarget() && e.hasDamage() &&
               e.hasPlayerBuffAoeAttack() && e.hasWardenActive() && !e.wardenActive().value;
    }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            std::vector<GameEntity> targets;
            // The number of units one blow may strike. With 1 the walk below stops at once and the
            // held target is struck. With 3 and five units that fit, the first three in group
            // order are struck, not the nearest three. With 0 the walk also stops at once and
            // nobody is struck.
            const int n = hero.playerBuffAoeAttack().value;
            for (GameEntity unit : Members(units_)) {
                if (static_cast<int>(targets.size()) >= n || n == 1)
                    break;
                if (SameKind(hero, unit) || !unit.hasHashCode())
                    continue;
                if (!GameTools::IsInFlatRange(ScenePosition(hero), ScenePosition(unit), hero.attackRange().value))
                    continue;
                if (!InFront(hero, unit))
                    continue;
                targets.push_back(unit);
            }
            const int damage = hero.damage().value;
            // A single blow goes straight to the held id, without testing range or facing again.
            if (n == 1)
                RaiseHit(game_, damage, hero.attackRangeTarget().value);
            else
                for (GameEntity unit : targets)
                    RaiseHit(game_, damage, unit.hashCode().value);
            // Letting the target go is what allows the next search, because a hero that holds one
            // is left out of the search group.
            if (hero.hasAttackRangeTarget())
                hero.RemoveAttackRangeTarget();
        }
    }

    GameContext& game_;
    GameGroup units_;
};

// The warden strikes every bot and enemy in front of it and in range, with its buff damage on top.
class WardenHitSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit WardenHitSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Attack.Added()),
          game_(game),
          units_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy})) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isPlayer() && e.isWarrior() && e.hasAttackRangeTarget() && e.hasDamage() &&
               InWardenForm(e);
    }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            if (hero.isWardenDeath())
                continue;
            // The sweep doesn't use the held target: it picks its units afresh by range and
            // facing, so the target is struck only if it passes those tests too.
            hero.RemoveAttackRangeTarget();
            // The units are gathered first and struck afterwards, so no hit is raised while the
            // group is being walked.
            std::vector<GameEntity> targets;
            for (GameEntity unit : Members(units_)) {
                if ((hero.isBot() && unit.isBot()) || (hero.isEnemy() && unit.isEnemy()) || !unit.hasHashCode())
                    continue;
                if (!GameTools::IsInFlatRange(ScenePosition(hero), ScenePosition(unit), hero.attackRange().value))
                    continue;
                if (!InFront(hero, unit))
                    continue;
                targets.push_back(unit);
            }
            // The buff is optional and counts as 0 when absent: damage 10 with a buff of 5 deals
            // 15 to every unit struck, and 10 without it.
            const int damage = hero.damage().value + (hero.hasBuffDamage() ? hero.buffDamage().value : 0);
            for (GameEntity unit : targets)
                RaiseHit(game_, damage, unit.hashCode().value);
        }
    }

    GameContext& game_;
    GameGroup units_;
};

// The archer's shot: an arrow request that misses by the accuracy curve's chance.
class PlayerShotSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerShotSystem(GameContext& game, const GameConfig& config, engine::World& world)
        : ReactiveSystem(game, GameMatcher::Attack.Added()),
          game_(game),
          world_(world),
          arrowTemplate_(config.ArrowPrefab()),
          units_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy})) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isPlayer() && e.isArcher() && e.hasAccuracyCurve() && e.hasAttackRangeTarget() &&
               e.hasDamage();
    }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            const int id = hero.attackRangeTarget().value;
            GameEntity target = FindInGroup(units_, id);
            // No target left to shoot at: the hero lets it go, so its search goes on.
            if (target.null() || TransformOf(target) == nullptr) {
                hero.RemoveAttackRangeTarget();
                continue;
            }
            const engine::Vec3 p = ScenePosition(hero);
            const engine::Vec3 q = ScenePosition(target);
            const float r = hero.attackRange().value;
            // Squared distance over squared range gives the curve's input without a square root.
            // At distance 5 with range 10 it is 25 / 100 = 0.25, not 0.5, and at the edge of the
            // range it is 1. A range of 0 or less gives 1 and avoids the division.
            const float t = r > 0 ? GameTools::GetSqrDistance(p, q) / (r * r) : 1.0f;
            const float u = world_.service<engine::Random>().Value();
            GameEntity arrow = game_.CreateEntity();
            arrow.isRequestCreateGameElement(true);
            arrow.isProjectile(true);
            arrow.isProjectileArrow(true);
            // The curve gives the chance to miss, so higher values mean worse aim. Where it gives
            // 0.3, a roll of 0.2 misses and a roll of 0.5 does not. The outcome is settled at
            // launch, and a missing arrow still carries its target and damage.
            arrow.isProjectileMiss(hero.accuracyCurve().value.Evaluate(t) > u);
            // The prototype is made on the first shot and shared by all later arrows of this
            // system.
            if (!arrowPrefab_)
                arrowPrefab_ = ProjectilePrototype(world_, arrowTemplate_);
            arrow.AddOriginalPrefab(arrowPrefab_);
            arrow.AddPosition(p);
            arrow.AddProjectileTargetId(id);
            arrow.AddProjectileTargetTransform(target.transform().value);
            arrow.AddDamage(hero.damage().value);
            if (hero.hasAttackRangeTarget())
                hero.RemoveAttackRangeTarget();
        }
    }

    GameContext& game_;
    engine::World& world_;
    const engine::SceneTemplate* arrowTemplate_;
    engine::Ref<MonoBehAdv> arrowPrefab_;
    GameGroup units_;
};

// A target is let go behind the border line, or when its enemy has walked out of range.
class PlayerRemoveAttackRangeTargetSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PlayerRemoveAttackRangeTargetSystem(GameContext& game)
        : heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::AttackRangeTarget})),
          enemies_(game, units::LivingEnemies()) {}

    void Execute() override {
        for (GameEntity hero : Members(heroes_)) {
            // The search asks for the same border flag, so a hero dropped here can't pick a new
            // target until it has the flag again.
            if (!hero.isPlayerBeyondFrontBorderLine()) {
                hero.RemoveAttackRangeTarget();
                continue;
            }
            const int id = hero.attackRangeTarget().value;
            // An enemy no longer among the living is not found, and the target is then left in
            // place; a blow or shot that is carried out removes it.
            GameEntity enemy = FindInGroup(enemies_, id);
            if (enemy.null())
                continue;
            // A hero without an attack range is measured with a range of 0.
            const float range = hero.hasAttackRange() ? hero.attackRange().value : 0.0f;
            if (!GameTools::IsInFlatRange(ScenePosition(hero), ScenePosition(enemy), range))
                hero.RemoveAttackRangeTarget();
        }
    }

private:
    GameGroup heroes_;
    GameGroup enemies_;
};

}  // namespace

// The systems are added in the order of an attack: search, charge, strike, recharge, and last the
// check that drops targets.
PlayerAttackSystems::PlayerAttackSystems(GameContext& game, const GameConfig& config, engine::World& world) {
    Add<PlayerSearchEnemyInAttackRangeSystem>(game);
    // A charge already running is never restarted. If the hero loses its target and finds another
    // halfway through, the first deadline stands and the strike goes by the new target. With now
    // at 12.0 and a duration of 0.5, the deadline is 12.5.
    Add<HeroDeadlineStartSystem>(
        "PlayerChargeSystem", game, world, GameMatcher::StartAttack.Added(),
        [](GameEntity hero) { return hero.hasAttackDuration() && !hero.hasAttackDurationCounter(); },
        [](GameEntity hero, float now) { hero.AddAttackDurationCounter(now + hero.attackDuration().value); });
    Add<DeadlineSystem>(
        "PlayerChargingSystem", game, world.service<engine::FrameClock>(),
        GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Player, GameMatcher::AttackDurationCounter}),
        [](GameEntity hero) { return hero.attackDurationCounter().value; },
        [](GameEntity hero) {
            // The counter has to go, or the start system would refuse the hero's next charge.
            hero.RemoveAttackDurationCounter();
            hero.isAttack(true);
        });
    Add<PlayerHitSystem>(game);
    Add<WardenHitSystem>(game);
    Add<PlayerShotSystem>(game, config, world);
    // This asks for no target, so a hero whose target was dropped during the charge still
    // recharges after Attack. A hero without AttackRecharge gets no pause and may search again as
    // soon as it holds no target.
    Add<HeroDeadlineStartSystem>(
        "PlayerRechargeStartSystem", game, world, GameMatcher::Attack.Added(),
        [](GameEntity hero) { return hero.hasAttackRecharge() && !hero.hasAttackRechargeCounter(); },
        [](GameEntity hero, float now) {
            hero.AddAttackRechargeCounter(now + hero.attackRecharge().value);
            // The counter holds the time and this flag does the blocking, by taking the hero out
            // of the search group.
            hero.isRecharge(true);
        });
    Add<DeadlineSystem>(
        "PlayerRechargeProcessSystem", game, world.service<engine::FrameClock>(),
        GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Player, GameMatcher::AttackRechargeCounter}),
        [](GameEntity hero) { return hero.attackRechargeCounter().value; },
        [](GameEntity hero) {
            // Counter and flag are cleared together: the first lets a later attack start a new
            // recharge, the second lets the hero search again.
            hero.RemoveAttackRechargeCounter();
            hero.isRecharge(false);
        });
    Add<PlayerRemoveAttackRangeTargetSystem>(game);
}
