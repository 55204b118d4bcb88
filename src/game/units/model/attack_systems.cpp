/*
 * Carries an attack from order to recovery through marks and deadlines on the attacker.
 * StartAttack sets the end of the charge and locks movement; when that moment passes, the Attack
 * mark is set. On that mark the system for the attacker's kind raises hits or creates a projectile
 * request, and the recharge begins, whose end unlocks movement. Swords and bites keep their
 * target, while golems, endermen and shooters drop theirs and need a new one before the next blow.
 * Apart from this chain, attackers are turned to face their target each frame.
 */
#include "game/units/model/attack_systems.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/common/entity_position.h"
#include "core/configs/game_config.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "engine/time/random.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/units/dragon/bot_dragon.h"
#include "game/units/enemies/enemy_views.h"
#include "game/units/model/deadline_system.h"
#include "game/units/model/hit_request.h"

namespace {

// Counted to each side of the facing, so the whole cone is 90 degrees wide.
constexpr float kConeHalfAngleDegrees = 45.0f;
// No two facings are more than half a turn apart, so this limit lets the turn finish in one frame.
constexpr float kAttackerTurnDegrees = 180.0f;
constexpr float kAnimalTurnDegrees = 45.0f;

// Needs both components, which BlowSystem's filter checks for its callers. A damage of 10 with a
// buff of 5 strikes for 15.
int Blow(GameEntity attacker) {
    return attacker.damage().value + attacker.buffDamage().value;
}

// A unit told to attack stops and starts its charge; a second order during the charge changes nothing.
class ChargeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ChargeSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::StartAttack.Added()), services_(services) {}

private:
    // The test for a running counter is what stops a repeated order from pushing the end of the
    // charge further away.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && !e.isPlayer() && e.hasAttackDuration() && !e.hasAttackDurationCounter();
    }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            // Holds the moment the charge ends, not the time left: ordered at 12.0 with a duration
            // of 0.5, it holds 12.5.
            unit.AddAttackDurationCounter(static_cast<float>(Now(services_.clock) + unit.attackDuration().value));
            // The lock outlasts the charge: the unlock is asked for only when the recharge is
            // over.
            unit.isAiPathLockMove(true);
        }
    }
    const UnitServices services_;
};

// The base of every blow: which kinds it serves, given the attacker holds a target and its damage.
class BlowSystem : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    using KindTest = bool (*)(GameEntity);
    // The kind test is a plain function pointer, so the lambdas passed in can capture nothing.
    // With heroToo set, the hero is served as well if he passes the test.
    BlowSystem(GameContext& game, KindTest kind, bool heroToo)
        : ReactiveSystem(game, GameMatcher::Attack.Added()), kind_(kind), heroToo_(heroToo) {}

    bool Filter(GameEntity e) const override {
        return e.isUnit() && kind_(e) && (heroToo_ || !e.isPlayer()) && e.hasAttackRangeTarget() && e.hasBuffDamage() &&
               e.hasDamage();
    }

private:
    KindTest kind_;
    bool heroToo_;
};

// A sword or a bite lands on the one target; the attacker keeps it.
class HitSystem final : public BlowSystem {
public:
    explicit HitSystem(GameContext& game)
        : BlowSystem(
              game, [](GameEntity e) { return e.isWarrior() || e.isSpidy(); }, false),
          game_(game) {}

private:
    // An enemy that keeps its target here also stays out of the chase search until
    // AttackRangeSearch finds nobody within its reach.
    void Execute(GameEntities attackers) override {
        for (GameEntity attacker : attackers)
            RaiseHit(game_, Blow(attacker), attacker.attackRangeTarget().value);
    }
    GameContext& game_;
};

// A golem's or an enderman's blow reaches every opponent within range and 45 degrees of its facing.
class AoEHitSystem final : public BlowSystem {
public:
    explicit AoEHitSystem(GameContext& game)
        : BlowSystem(
              game, [](GameEntity e) { return e.isIronGolem() || e.isEnderman(); }, true),
          game_(game),
          group_(game, units::AliveFighters()) {}

private:
    void Execute(GameEntities attackers) override {
        for (GameEntity attacker : attackers) {
            // The held target only let the blow begin. Who is struck is decided by place alone, so
            // that target is hit only if it is still inside the cone.
            attacker.RemoveAttackRangeTarget();
            // The struck are gathered first and hit after the pass, so raising hits cannot disturb
            // the walk over the fighters.
            struck_.clear();
            const engine::Vec3 origin = ScenePosition(attacker);
            const engine::Vec3 forward = Forward(attacker);
            const float range = attacker.attackRange().value;
            for (GameEntity other : Members(group_)) {
                // An enderman spares enemies, a golem spares bots and the hero; this also leaves
                // out the attacker itself, as it bears the mark of its own side.
                if (attacker.isEnderman() ? other.isEnemy() : (other.isBot() || other.isPlayer()))
                    continue;
                const engine::Vec3 at = ScenePosition(other);
                if (!GameTools::IsInFlatRange(origin, at, range))
                    continue;
                // The side does not matter: 44 degrees to the left or right is struck, 46 is not.
                // The range above is flat but this angle counts height, so an opponent right
                // overhead of a level attacker is at 90 degrees and is missed.
                if (std::fabs(SignedAngle(forward, at - origin)) <= kConeHalfAngleDegrees)
                    struck_.push_back(other.hashCode().value);
            }
            for (int target : struck_)
                RaiseHit(game_, Blow(attacker), target);
        }
    }

    // Degrees from `from` to `to` about the up axis, as the full 3D angle with the turn's sign.
    static float SignedAngle(engine::Vec3 from, engine::Vec3 to) {
        const float lengths = glm::length(from) * glm::length(to);
        // An opponent on the attacker's very spot has no direction; 0 counts it as straight ahead,
        // so it is struck.
        if (lengths < 1e-15f)
            return 0.0f;
        // Rounding can push the quotient just past 1, where acos would give NaN, and the
        // comparison with the cone would then fail.
        const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
        const float angle = glm::degrees(std::acos(cosine));
        // From +z to +x gives +90, from +z to -x gives -90.
        const float sign = glm::cross(from, to).y < 0 ? -1.0f : 1.0f;
        return angle * sign;
    }

    GameContext& game_;
    GameGroup group_;
    std::vector<int> struck_;
};

// A shot becomes a projectile request; the miss is rolled here against the shooter's curve.
class ShotSystemBase : public BlowSystem {
protected:
    ShotSystemBase(GameContext& game, const UnitServices& services, KindTest kind)
        : BlowSystem(game, kind, false), game_(game), services_(services), targets_(game, units::AttackTargets()) {}

    // The request, or a null handle when the target is no longer among the living: then nothing flies.
    // The request names its projectile by a view, as the hero's arrows do: the prototype of the config's template
    // for the projectile's kind. A request without one would fly nowhere, hurt nobody and stay for the whole run.
    using KindMark = void (*)(GameEntity);
    // Also leaves the target and its place in targetEntity_ and targetPosition_. The caller must
    // read them before the next shot, and only after a request that is not null, since a failed
    // shot leaves the previous values there.
    GameEntity Shoot(GameEntity shooter, KindMark kind) {
        GameEntity target = FindInGroup(targets_, shooter.attackRangeTarget().value);
        if (target.null())
            return {};
        const engine::Vec3 from = ScenePosition(shooter);
        const engine::Vec3 to = ScenePosition(target);
        const float range = shooter.attackRange().value;
        // Both distance and range are squared, so the curve is read on a squared scale. At range
        // 20 and distance 10 this is 100 / 400 = 0.25, where the default curve from 1 to 0.75
        // gives a miss chance of 0.9375. A range of 0 reads the start of the curve.
        const float relative = range > 0 ? GameTools::GetSqrDistance(to, from) / (range * range) : 0.0f;
        const float missChance = shooter.hasAccuracyCurve() ? shooter.accuracyCurve().value.Evaluate(relative) : 0;
        GameEntity request = game_.CreateEntity();
        request.isRequestCreateGameElement(true);
        request.isProjectile(true);
        // With a chance of 0.75, a roll of 0.5 is a miss and a roll of 0.8 is not. A shooter
        // without a curve has a chance of 0 and so does not miss.
        request.isProjectileMiss(missChance > services_.random.Value());
        // The kind must be marked before the next line, because PrototypeFor picks the template by
        // these marks.
        kind(request);
        request.AddOriginalPrefab(PrototypeFor(request));
        request.AddProjectileTargetId(target.hashCode().value);
        request.AddDamage(Blow(shooter));
        targetPosition_ = to;
        targetEntity_ = target;
        return request;
    }

    // Whatever is not marked as an arrow, a flask or a fireball gets the ghast's spit, so a new
    // kind of projectile needs its own branch here. Without a world the reference stays empty.
    engine::Ref<MonoBehAdv> PrototypeFor(GameEntity request) const {
        if (services_.world == nullptr)
            return {};
        const GameConfig& config = services_.config;
        const engine::SceneTemplate* projectile = request.isProjectileArrow()      ? config.ArrowPrefab()
                                                  : request.isProjectileFlask()    ? config.FlaskPrefab
                                                  : request.isProjectileFireball() ? config.FireballPrefab
                                                                                   : config.GhastSpitPrefab;
        return ProjectilePrototype(*services_.world, projectile);
    }

    GameContext& game_;
    const UnitServices services_;
    GameGroup targets_;
    engine::Vec3 targetPosition_{0.0f};
    GameEntity targetEntity_;
};

// Arrows and flasks follow their target's transform.
class ShotSystem final : public ShotSystemBase {
public:
    ShotSystem(GameContext& game, const UnitServices& services)
        : ShotSystemBase(game, services, [](GameEntity e) { return e.isArcher() || e.isWitch(); }) {}

private:
    void Execute(GameEntities shooters) override {
        for (GameEntity shooter : shooters) {
            // Each lambda has a type of its own, so both are converted to KindMark to give the
            // conditional one common type.
            GameEntity request =
                Shoot(shooter, shooter.isWitch() ? KindMark([](GameEntity e) { e.isProjectileFlask(true); })
                                                 : KindMark([](GameEntity e) { e.isProjectileArrow(true); }));
            if (request.null())
                continue;
            request.AddPosition(ScenePosition(shooter));
            // The transform is handed over rather than a point, so the projectile can follow a
            // target that walks on.
            if (targetEntity_.hasTransform())
                request.AddProjectileTargetTransform(targetEntity_.transform().value);
            // Reached only when a shot was made; the shooter then needs a new target before it can
            // shoot again.
            shooter.RemoveAttackRangeTarget();
        }
    }
};

// Fireballs and spit fly at the point where the target stood, from the shooter's nose or mouth. A target that is
// gone makes no shot, as for arrows, rather than a ball that flies to the world origin.
template <class View>
class PointShotSystem final : public ShotSystemBase, public engine::ecs::INamedSystem {
public:
    // Serves the dragon and the ghast alike: they differ in the view class, the member of it that
    // marks the muzzle, the kind test and the projectile mark.
    PointShotSystem(const char* name, GameContext& game, const UnitServices& services, KindTest kind,
                    KindMark projectileKind, engine::Ref<engine::SceneTransform> View::*muzzle)
        : ShotSystemBase(game, services, kind), projectileKind_(projectileKind), muzzle_(muzzle), name_(name) {}
    std::string_view name() const override { return name_; }

private:
    void Execute(GameEntities shooters) override {
        for (GameEntity shooter : shooters) {
            GameEntity request = Shoot(shooter, projectileKind_);
            if (request.null())
                continue;
            // The kind mark on the entity does not prove the class of its view. A view of another
            // class gives null, and then, as with an unset muzzle, the request gets no position
            // here.
            auto* view = shooter.hasUnitView() ? dynamic_cast<View*>(shooter.unitView().value.get()) : nullptr;
            if (view != nullptr && (view->*muzzle_))
                request.AddPosition((view->*muzzle_)->position());
            // A copied point, not a transform: the ball keeps flying there when the target steps
            // aside.
            request.AddProjectileTargetPosition(targetPosition_);
            shooter.RemoveAttackRangeTarget();
        }
    }

    KindMark projectileKind_;
    engine::Ref<engine::SceneTransform> View::*muzzle_;
    const char* name_;
};

// Starts the recharge for any unit but the hero that has attacked. The filter asks for no target,
// so a blow that struck nobody, or a shot that was never made, costs the same wait.
class RechargeStartSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    RechargeStartSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::Attack.Added()), services_(services) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUnit() && !e.isPlayer() && e.hasAttackRecharge() && e.hasBuffAttackRate() &&
               !e.hasAttackRechargeCounter();
    }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            // The aura speeds up every bot's recharge but the golem's.
            const float recharge = unit.isIronGolem() ? unit.attackRecharge().value
                                                      : unit.attackRecharge().value / unit.buffAttackRate().value;
            // A moment again, not a length: a recharge of 2 at an attack rate of 1.25 takes 1.6,
            // so an attack at 10.0 is over at 11.6.
            unit.AddAttackRechargeCounter(static_cast<float>(Now(services_.clock) + recharge));
            // While this mark stands, AttackRangeSearch skips an enemy and orders no new attack.
            unit.isRecharge(true);
        }
    }
    const UnitServices services_;
};

// Attackers face their target on the ground plane: at once, or an animal by at most 45 degrees a frame.
class AimToTargetSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit AimToTargetSystem(GameContext& game)
        : group_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive, GameMatcher::AttackRangeTarget})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Animal})),
          targets_(game, units::AttackTargets()) {}

    void Execute() override {
        if (group_.empty())
            return;
        for (GameEntity attacker : Members(group_)) {
            GameEntity target = FindInGroup(targets_, attacker.attackRangeTarget().value);
            // In these cases the attacker keeps the facing it had.
            if (target.null() || target.isDragon() || !attacker.hasRotation())
                continue;
            const engine::Vec3 from = ScenePosition(attacker);
            const engine::Vec3 to = ScenePosition(target);
            const float dx = to.x - from.x;
            const float dz = to.z - from.z;
            const float l = std::sqrt(GameTools::GetFlatSqrDistance(from, to));
            // Two units on the same flat spot give no direction, and dividing by that length would
            // spoil the rotation, so the attacker is aimed at the unturned facing, +z.
            const engine::Quat look =
                l > 0.00001f ? LookRotation(engine::Vec3(dx / l, 0, dz / l)) : engine::Quat(1, 0, 0, 0);
            const float limit = attacker.isAnimal() ? kAnimalTurnDegrees : kAttackerTurnDegrees;
            attacker.ReplaceRotation(TurnTowards(attacker.rotation().value, look, limit));
        }
    }

    // Facing `direction` (flat, unit length) with the world up as up: a turn about y.
    static engine::Quat LookRotation(engine::Vec3 direction) {
        // With x passed first, the angle is counted from +z: (0, 0, 1) gives 0 and (1, 0, 0) gives
        // 90 degrees.
        const float yaw = std::atan2(direction.x, direction.z);
        return glm::angleAxis(yaw, engine::Vec3(0, 1, 0));
    }

    static engine::Quat TurnTowards(engine::Quat from, engine::Quat to, float maxDegrees) {
        // A quaternion and its negative are the same rotation, so the sign is dropped; glm::slerp
        // likewise takes the shorter way.
        const float dot = std::fabs(glm::dot(from, to));
        // Facings this close are finished in one step, which also keeps the division below away
        // from an angle near 0.
        if (dot > 0.999999f)
            return to;
        // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 90
        // degrees.
        const float angle = glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
        if (angle <= 0)
            return to;
        // For a turn of 90 degrees an animal goes 45 / 90, half the way, in this frame; for the
        // others 180 / 90 is cut to 1 and the turn is complete.
        return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
    }

private:
    GameGroup group_;
    GameGroup targets_;
};

}  // namespace

// Added in the order an attack runs: charge, end of charge, blow or shot, start of recharge, end
// of recharge, then the aim.
AttackSystems::AttackSystems(GameContext& game, const UnitServices& services) {
    Add<ChargeSystem>(game, services);
    // The first function reads the moment to wait for, the second says what happens once it has
    // passed.
    Add<DeadlineSystem>(
        "ChargingSystem", game, services.clock,
        GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::AttackDurationCounter}).NoneOf({GameMatcher::Player}),
        [](GameEntity u) { return u.attackDurationCounter().value; },
        [](GameEntity u) {
            // Removing the counter ends this wait and lets ChargeSystem accept the next order.
            u.RemoveAttackDurationCounter();
            u.isAttack(true);
        });
    Add<HitSystem>(game);
    Add<AoEHitSystem>(game);
    Add<ShotSystem>(game, services);
    Add<PointShotSystem<BotDragon>>(
        "FireballShotSystem", game, services, [](GameEntity e) { return e.isDragon(); },
        [](GameEntity e) { e.isProjectileFireball(true); }, &BotDragon::dragonNose);
    Add<PointShotSystem<EnemyGhast>>(
        "GhastSpitShotSystem", game, services, [](GameEntity e) { return e.isGhast(); },
        [](GameEntity e) { e.isProjectileGhastSpit(true); }, &EnemyGhast::ghastMouth);
    Add<RechargeStartSystem>(game, services);
    Add<DeadlineSystem>(
        "RechargeProcessSystem", game, services.clock,
        GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::AttackRechargeCounter}).NoneOf({GameMatcher::Player}),
        [](GameEntity u) { return u.attackRechargeCounter().value; },
        [](GameEntity u) {
            // Without this, RechargeStartSystem would refuse the unit's next attack.
            u.RemoveAttackRechargeCounter();
            u.isRecharge(false);
            u.isAiPathUnlockMove(true);
        });
    Add<AimToTargetSystem>(game);
}
