/*
 * Carries a shot from request to removal by way of components on its entity.
 * CreateProjectileReactSystem takes a pooled view and gives a new entity one kind flag; the
 * created-reaction for that kind adds the target offset, without which the shot does not match
 * FlightSystem's group. FlightSystem moves it and finally sets ProjectileReachedDistance, which
 * ends the flight and triggers the landing reaction. Landing raises the hits and sets Delay to an
 * absolute time, and once that has passed RemoveProjectileSystem starts the clearing that marks
 * the entity for deletion.
 */
#include "game/player/projectiles/projectile_systems.h"

#include <algorithm>

#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/tools/game_tools_bezier.h"
#include "core/tools/game_tools_geometry.h"
#include "core/views/instance_heap.h"
#include "ecs/ecs.h"
#include "engine/core/rotation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/units/model/hit_request.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

// Only arrows use this shorter wait; a flask that misses lies for kLandedShotWait like one that
// hits.
constexpr float kMissedArrowWait = 3.0f;

// Points closer than about a millionth of a unit give no usable direction, and normalizing their
// difference could divide by zero, so the identity rotation stands in.
engine::Quat LookAlong(engine::Vec3 from, engine::Vec3 to) {
    if (GameTools::GetSqrDistance(from, to) < 1e-12f)
        return engine::Quat(1, 0, 0, 0);
    return engine::RotationFacing(glm::normalize(to - from));
}

// A request becomes a flying projectile: its view is made from the template, bound and filed by kind.
class CreateProjectileReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CreateProjectileReactSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::RequestCreateGameElement.Added()), game_(game), world_(world) {}

private:
    bool Filter(GameEntity e) const override { return e.isProjectile() && e.isRequestCreateGameElement(); }

    // A request that lacks a piece cannot fly; it goes at once rather than stay for the rest of the run.
    static bool Complete(GameEntity e) {
        return e.hasOriginalPrefab() && e.originalPrefab().value && e.hasPosition() &&
               (e.hasProjectileTargetTransform() || e.hasProjectileTargetPosition()) && e.hasProjectileTargetId() &&
               e.hasDamage();
    }

    void Execute(GameEntities requests) override {
        for (GameEntity request : requests) {
            if (!Complete(request)) {
                request.Destroy();
                continue;
            }
            // The request carries a prototype view, which does not fly itself; its sourceTemplate
            // tells the pool what to copy. Without one there is nothing to build, and the request
            // is dropped like an incomplete one.
            auto* prototype = dynamic_cast<Projectile*>(request.originalPrefab().value.get());
            if (prototype == nullptr || prototype->sourceTemplate == nullptr) {
                request.Destroy();
                continue;
            }
            Build(request, *prototype);
            request.Destroy();
        }
    }

    void Build(GameEntity request, const Projectile& prototype) {
        ProjectilePool& pool = ProjectilePool::Of(world_);
        // SpawnPosition is added unrotated: a request at (2, 0, 3) with a SpawnPosition of (0,
        // 1.5, 0) starts the shot at (2, 1.5, 3). The view first sits under InstanceHeap::Parent
        // and is moved to its kind's container at the end.
        Projectile* view =
            pool.Take<Projectile>(*prototype.sourceTemplate, request.position().value + prototype.SpawnPosition,
                                  engine::Quat(1, 0, 0, 0), InstanceHeap::Parent(world_));
        if (view == nullptr)
            return;
        engine::SceneObject& copy = view->object();
        GameEntity e = game_.CreateEntity();
        view->Init(e);
        e.isProjectile(true);
        // Fireballs and spit take their aim from the request's target position, arrows and flasks
        // from its target transform. FlightSystem's group asks for the matching component.
        const bool fixedAim = dynamic_cast<Fireball*>(view) != nullptr || dynamic_cast<GhastSpit*>(view) != nullptr;
        // A shot gets exactly one kind flag. Whatever is not an arrow, flask or fireball is
        // flagged as spit, the same fallback ShotContainer has, so a new kind needs a branch in
        // both.
        if (dynamic_cast<Arrow*>(view) != nullptr)
            e.isProjectileArrow(true);
        else if (dynamic_cast<Flask*>(view) != nullptr)
            e.isProjectileFlask(true);
        else if (dynamic_cast<Fireball*>(view) != nullptr)
            e.isProjectileFireball(true);
        else
            e.isProjectileGhastSpit(true);
        e.AddProjectileDuration(view->Duration());
        e.AddProjectileHandleRatio(view->HandleRatio());
        if (dynamic_cast<Arrow*>(view) == nullptr)
            e.AddProjectileDamageRange(view->DamageRange());
        // Set once, as the straight flight does not turn the shot afterwards. The direction runs
        // from the request's position, without SpawnPosition.
        if (fixedAim && request.hasProjectileTargetPosition())
            e.AddRotation(LookAlong(request.position().value, request.projectileTargetPosition().value));
        if (auto* spit = dynamic_cast<GhastSpit*>(view))
            e.AddProjectileRotationToCameraListener(*spit);
        e.isProjectileMiss(request.isProjectileMiss());
        e.AddOriginalPoint(copy.transform().position());
        if (fixedAim) {
            if (request.hasProjectileTargetPosition())
                e.AddProjectileTargetPosition(request.projectileTargetPosition().value);
        } else if (request.hasProjectileTargetTransform()) {
            e.AddProjectileTargetTransform(request.projectileTargetTransform().value);
        }
        e.AddProjectileTargetId(request.projectileTargetId().value);
        e.AddDamage(request.damage().value);
        e.AddProjectileFlyTime(0.0f);
        // From here the entity holds the state and the view follows it: a ReplacePosition in
        // FlightSystem, for one, reaches the transform through Projectile::OnPosition.
        e.AddPositionListener(*view);
        e.AddRotationListener(*view);
        e.AddDeathListener(*view);
        e.AddProjectileReachedDistanceListener(*view);
        e.AddDeleteProjectileAfterRemovedDelayListener(*view);
        copy.transform().SetParent(&InstanceHeap::ParentInside(world_, ShotContainer(*view)), true);
        // Records for a shot of every copy still parked, so that the shots to come take none; the shooters' own
        // reserve covers most of them when they are made, this the rest and the hero's arrows.
        game_.ReserveSpareRecordsOf(e.id(), static_cast<std::size_t>(pool.freeCount(*prototype.sourceTemplate)));
    }

    GameContext& game_;
    engine::World& world_;
};

// Arrows and flasks aim above their target when they hit, and land beside it on the ground when they miss.
class OnCurvedCreatedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                         public engine::ecs::INamedSystem {
public:
    OnCurvedCreatedReactSystem(const char* name, GameContext& game, engine::World& world,
                               const engine::ecs::SlotMatcher& kind, bool turnsAlongPath)
        : ReactiveSystem(game, kind.Added()), name_(name), world_(world), turnsAlongPath_(turnsAlongPath) {}

    std::string_view name() const override { return name_; }

private:
    const char* name_;
    bool Filter(GameEntity e) const override {
        return e.hasOriginalPoint() && e.hasProjectileTargetTransform() && e.hasProjectileHandleRatio();
    }

    void Execute(GameEntities projectiles) override {
        auto& random = world_.service<engine::Random>();
        for (GameEntity p : projectiles) {
            // A hit aims 1.25 to 2 units above the target's position. A miss drops the height of a
            // point on the unit sphere and scales the rest, so it falls within 1.5 units of the
            // target: (0.6, 0.8, 0) gives the offset (0.9, 0, 0).
            const float r = random.Range(1.25f, 2.0f);
            engine::Vec3 offset{0.0f, r, 0.0f};
            if (p.isProjectileMiss()) {
                const engine::Vec3 s = random.OnUnitSphere();
                offset = {1.5f * s.x, 0.0f, 1.5f * s.z};
            }
            p.AddProjectileTargetOffsetPosition(offset);
            const auto& target = p.projectileTargetTransform().value;
            // Stores a first known point, which EndPoint falls back on if the target's object goes
            // away during the flight.
            if (target)
                p.ReplaceProjectileTargetPosition(target->position());
            if (!turnsAlongPath_ || !target)
                continue;
            // Gives the arrow a heading before its first flight step, toward the curve's point at
            // parameter dt, without the aim offset. When dt is 0 that point is the start itself
            // and LookAlong returns the identity; later headings come from the steps actually
            // flown.
            const engine::Vec3 o = p.originalPoint().value;
            const float dt = world_.service<engine::FrameClock>().deltaTime();
            const engine::Vec3 next = GameTools::Bezier::QuadraticBezierCurvePoint(o, target->position(),
                                                                                   p.projectileHandleRatio().value, dt);
            p.ReplaceRotation(LookAlong(o, next));
        }
    }

    engine::World& world_;
    bool turnsAlongPath_;
};

// Fireballs and spit fly at a fixed point, whatever the shot's miss flag.
class OnStraightCreatedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                           public engine::ecs::INamedSystem {
public:
    OnStraightCreatedReactSystem(const char* name, GameContext& game, const engine::ecs::SlotMatcher& kind)
        : ReactiveSystem(game, kind.Added()), name_(name) {}

    std::string_view name() const override { return name_; }

private:
    const char* name_;
    bool Filter(GameEntity e) const override {
        return e.hasOriginalPoint() && e.hasProjectileTargetPosition() && e.hasProjectileHandleRatio();
    }
    // The straight path does not read this offset, but FlightSystem's group requires the component
    // for every path, so a shot without it would not move.
    void Execute(GameEntities projectiles) override {
        for (GameEntity p : projectiles)
            p.AddProjectileTargetOffsetPosition({0.0f, 0.0f, 0.0f});
    }
};

// One step of a flight; the step that reaches the duration lands exactly on the end point.
class FlightSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    // Arc follows the curve and leaves the rotation alone, ArcTurning also faces along each step,
    // and Straight goes to a fixed point with the rotation it was created with.
    enum class Path { Arc, ArcTurning, Straight };

    // Curved paths need a target transform and straight ones a target position. Shots with
    // ProjectileReachedDistance are left out, so a landed one is not moved again, and an arrow
    // stuck in a target can travel with it.
    FlightSystem(const char* name, GameContext& game, engine::World& world, const engine::ecs::SlotMatcher& kind,
                 Path path)
        : name_(name),
          world_(world),
          path_(path),
          projectiles_(game, GameMatcher::AllOf({GameMatcher::Projectile, kind, GameMatcher::ProjectileDuration,
                                                 GameMatcher::ProjectileFlyTime, GameMatcher::OriginalPoint,
                                                 path == Path::Straight ? GameMatcher::ProjectileTargetPosition
                                                                        : GameMatcher::ProjectileTargetTransform,
                                                 GameMatcher::ProjectileHandleRatio,
                                                 GameMatcher::ProjectileTargetOffsetPosition})
                                 .NoneOf({GameMatcher::ProjectileReachedDistance})) {}

    void Execute() override {
        const float dt = world_.service<engine::FrameClock>().deltaTime();
        for (GameEntity p : Members(projectiles_)) {
            const float flown = p.projectileFlyTime().value;
            const float duration = p.projectileDuration().value;
            // With a duration of 0.8, 0.78 flown and a dt of 0.05, the ratio 1.0375 is clamped to
            // 1 and the shot lands on the end point instead of past it. A duration of zero or less
            // lands on the first step.
            const float t = duration > 0 ? std::clamp((flown + dt) / duration, 0.0f, 1.0f) : 1.0f;
            if (t >= 1.0f)
                p.isProjectileReachedDistance(true);
            const engine::Vec3 o = p.originalPoint().value;
            engine::Vec3 next;
            if (path_ == Path::Straight) {
                const engine::Vec3 e = p.projectileTargetPosition().value;
                next = o + (e - o) * t;
            } else {
                // The end point is worked out anew each step, so the whole curve shifts as the
                // target moves and the last step meets it where it is then.
                const engine::Vec3 e = EndPoint(p);
                next = GameTools::Bezier::QuadraticBezierCurvePoint(o, e, p.projectileHandleRatio().value, t);
            }
            const engine::Vec3 here = ScenePosition(p);
            p.ReplacePosition(next);
            if (path_ == Path::ArcTurning)
                p.ReplaceRotation(LookAlong(here, next));
            p.ReplaceProjectileFlyTime(flown + dt);
        }
    }

    std::string_view name() const override { return name_; }

private:
    const char* name_;
    // The moving target's point plus the aim offset; once the target's object is gone, the last point it had.
    static engine::Vec3 EndPoint(GameEntity p) {
        const auto& target = p.projectileTargetTransform().value;
        if (target && !target->object().destroyed())
            p.ReplaceProjectileTargetPosition(target->position());
        // With no target object and no point ever stored, the base is the shot's own start.
        const engine::Vec3 base =
            p.hasProjectileTargetPosition() ? p.projectileTargetPosition().value : p.originalPoint().value;
        return base + p.projectileTargetOffsetPosition().value;
    }

    engine::World& world_;
    Path path_;
    GameGroup projectiles_;
};

// An arrow lands: a miss only waits to be cleared; a hit raises its hit and sticks in a target still alive.
class ArrowReachedDistanceReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ArrowReachedDistanceReactSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::ProjectileReachedDistance.Added()),
          game_(game),
          world_(world),
          units_(game, units::AttackTargets()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isProjectile() && e.isProjectileArrow() && e.hasProjectileTargetId() && e.hasDamage();
    }

    void Execute(GameEntities arrows) override {
        const float now = Now(world_);
        for (GameEntity arrow : arrows) {
            if (arrow.isProjectileMiss()) {
                arrow.ReplaceDelay(now + kMissedArrowWait);
                continue;
            }
            // The hit is raised by id before the target is looked up, so it does not depend on the
            // target still being found in units_; that lookup only decides whether the arrow is
            // attached.
            RaiseHit(game_, arrow.damage().value, arrow.projectileTargetId().value);
            GameEntity target = FindInGroup(units_, arrow.projectileTargetId().value);
            engine::SceneTransform* into = target.null() ? nullptr : TransformOf(target);
            if (engine::SceneTransform* at = TransformOf(arrow); into != nullptr && at != nullptr)
                at->SetParent(into, true);
            // Stuck or not, the arrow is cleared after its wait.
            arrow.ReplaceDelay(now + kLandedShotWait);
        }
    }

    GameContext& game_;
    engine::World& world_;
    GameGroup units_;
};

// An area projectile lands: every living unit of the other side within its range takes the full damage.
class AreaReachedDistanceReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                             public engine::ecs::INamedSystem {
public:
    using KindTest = bool (*)(GameEntity);
    // One class serves three kinds. isKind is a plain function pointer, so a lambda passed for it
    // cannot capture; strikesEnemies picks the side that is struck.
    AreaReachedDistanceReactSystem(const char* name, GameContext& game, engine::World& world, KindTest isKind,
                                   bool strikesEnemies)
        : ReactiveSystem(game, GameMatcher::ProjectileReachedDistance.Added()),
          name_(name),
          game_(game),
          world_(world),
          isKind_(isKind),
          strikesEnemies_(strikesEnemies),
          units_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                           .AnyOf({GameMatcher::Bot, GameMatcher::Enemy, GameMatcher::Player})) {}

    std::string_view name() const override { return name_; }

private:
    const char* name_;
    bool Filter(GameEntity e) const override {
        return e.isProjectile() && isKind_(e) && e.hasProjectileTargetId() && e.hasDamage();
    }

    void Execute(GameEntities projectiles) override {
        for (GameEntity p : projectiles) {
            // Neither the target id nor the miss flag decides who is struck: whoever of the other
            // side stands in range of the landing point is hit, so a flask that misses its target
            // can still strike units nearby.
            const engine::Vec3 at = ScenePosition(p);
            const float range = p.hasProjectileDamageRange() ? p.projectileDamageRange().value : 0.0f;
            for (GameEntity unit : Members(units_)) {
                if (unit.isAnimal() || !unit.hasHashCode())
                    continue;
                // units_ admits only bots, enemies and players. Striking enemies passes over bots
                // and players, and striking the hero's side passes over enemies.
                const bool otherSide = strikesEnemies_ ? (!unit.isBot() && !unit.isPlayer()) : !unit.isEnemy();
                if (!otherSide)
                    continue;
                if (GameTools::IsInFlatRange(at, ScenePosition(unit), range))
                    RaiseHit(game_, p.damage().value, unit.hashCode().value);
            }
            p.ReplaceDelay(Now(world_) + kLandedShotWait);
        }
    }

    GameContext& game_;
    engine::World& world_;
    KindTest isKind_;
    bool strikesEnemies_;
    GameGroup units_;
};

// Past its wait a projectile is cleared: missed arrows and flasks sink into the ground, the others are filed
// back hidden; every one of them is destroyed then (a sinking one when its sinking ends), so none piles up.
class RemoveProjectileSystem final : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    enum class Kind { Arrow, Flask, Fireball, GhastSpit };

    // The flag selects the shots and the kind decides how they are cleared, so the two must name
    // the same projectile. Requiring Delay keeps shots still in flight out of the group.
    RemoveProjectileSystem(const char* name, GameContext& game, engine::World& world,
                           const engine::ecs::SlotMatcher& flag, Kind kind)
        : name_(name),
          world_(world),
          kind_(kind),
          projectiles_(game, GameMatcher::AllOf({GameMatcher::Projectile, flag, GameMatcher::Delay})) {}

    void Execute() override {
        const float now = Now(world_);
        for (GameEntity p : Members(projectiles_)) {
            if (p.delay().value > now)
                continue;
            // Taking Delay off removes the shot from the group, so its clearing starts once;
            // otherwise a sinking shot would get a new tween on every frame until it was
            // destroyed.
            p.RemoveDelay();
            engine::SceneTransform* at = TransformOf(p);
            if (at == nullptr) {
                p.isDeleteProjectileAfterRemovedDelay(true);
                continue;
            }
            engine::SceneTransform& t = *at;
            // A missed arrow landing at 20 starts to sink at 23, goes down 2 units in 5 seconds
            // and is marked at about 28; a missed flask starts at 25 and is marked at about 30.
            const bool sinks = p.isProjectileMiss() && (kind_ == Kind::Arrow || kind_ == Kind::Flask);
            if (sinks) {
                engine::Vec3 down = t.position();
                down.y -= 2.0f;
                // The callback runs long after this loop, so it holds its own copy of the entity
                // handle and checks that the entity still lives before marking it.
                engine::tweens::Move(world_.service<engine::TweenManager>(), t, down, 5.0f, engine::Ease::OutQuad)
                    .OnComplete([p] {
                        if (p.alive())
                            p.isDeleteProjectileAfterRemovedDelay(true);
                    });
                continue;
            }
            // An arrow stuck in a target is taken out of it here, so that it no longer hangs on
            // the target's object while it waits to be parked.
            t.SetParent(&InstanceHeap::ParentInside(world_, Container()), true);
            t.object().SetActive(false);
            p.isDeleteProjectileAfterRemovedDelay(true);
        }
    }

    std::string_view name() const override { return name_; }

private:
    const char* name_;
    // These names must match what ShotContainer returns, since shots are filed there while they
    // fly and the pool reserves its room there.
    const char* Container() const {
        switch (kind_) {
            case Kind::Arrow:
                return "-arrow";
            case Kind::Flask:
                return "-flask";
            case Kind::Fireball:
                return "-fireball";
            case Kind::GhastSpit:
                return "-ghastSpit";
        }
        return "-arrow";
    }

    engine::World& world_;
    Kind kind_;
    GameGroup projectiles_;
};

// Each kind's rules are rows of the shared classes above, each carrying its name.
using Path = FlightSystem::Path;
using Kind = RemoveProjectileSystem::Kind;

}  // namespace

// Registers creation first, then for each kind its created-reaction, flight, landing and removal,
// in the order a shot passes through them. Within a kind's rows the matcher, the path, the landing
// test and the removal kind have to agree.
ProjectileSystems::ProjectileSystems(GameContext& game, engine::World& world) {
    Add<CreateProjectileReactSystem>(game, world);
    Add<OnCurvedCreatedReactSystem>("OnArrowCreatedReactSystem", game, world, GameMatcher::ProjectileArrow, true);
    Add<FlightSystem>("ArrowMoveSystem", game, world, GameMatcher::ProjectileArrow, Path::ArcTurning);
    Add<ArrowReachedDistanceReactSystem>(game, world);
    Add<RemoveProjectileSystem>("RemoveMissArrowSystem", game, world, GameMatcher::ProjectileArrow, Kind::Arrow);
    Add<OnCurvedCreatedReactSystem>("OnFlaskCreatedReactSystem", game, world, GameMatcher::ProjectileFlask, false);
    Add<FlightSystem>("FlaskMoveSystem", game, world, GameMatcher::ProjectileFlask, Path::Arc);
    // Flasks and spit poison the hero's side; fireballs burn the enemies.
    Add<AreaReachedDistanceReactSystem>(
        "FlaskReachedDistanceReactSystem", game, world, [](GameEntity e) { return e.isProjectileFlask(); }, false);
    Add<RemoveProjectileSystem>("RemoveMissFlaskSystem", game, world, GameMatcher::ProjectileFlask, Kind::Flask);
    Add<OnStraightCreatedReactSystem>("OnFireballCreatedReactSystem", game, GameMatcher::ProjectileFireball);
    Add<FlightSystem>("FireballMoveSystem", game, world, GameMatcher::ProjectileFireball, Path::Straight);
    Add<AreaReachedDistanceReactSystem>(
        "FireballReachedDistanceReactSystem", game, world, [](GameEntity e) { return e.isProjectileFireball(); }, true);
    Add<RemoveProjectileSystem>("RemoveFireballSystem", game, world, GameMatcher::ProjectileFireball, Kind::Fireball);
    Add<OnStraightCreatedReactSystem>("OnGhastSpitCreatedReactSystem", game, GameMatcher::ProjectileGhastSpit);
    Add<FlightSystem>("GhastSpitMoveSystem", game, world, GameMatcher::ProjectileGhastSpit, Path::Straight);
    Add<AreaReachedDistanceReactSystem>(
        "GhastSpitReachedDistanceReactSystem", game, world, [](GameEntity e) { return e.isProjectileGhastSpit(); },
        false);
    Add<RemoveProjectileSystem>("RemoveGhastSpitSystem", game, world, GameMatcher::ProjectileGhastSpit,
                                Kind::GhastSpit);
}
