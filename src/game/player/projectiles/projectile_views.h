#pragma once
// The four projectiles' views: arrows, witches' flasks, the dragon's fireballs and the ghast's spit. A view mirrors
// its entity's position and rotation; the area kinds blow up and hide their model when they land.
//
// Requests name a projectile by a view (OriginalPrefab). Shooters take that view from ProjectilePrototype: an
// inactive copy of the template, kept once a run under the instance heap, which remembers the template it came from.

#include "core/views/mono_beh_adv.h"
#include "game/player/projectiles/projectile_pool.h"

namespace engine {
class ParticleEffect;
class SceneObject;
class SceneTemplate;
class World;
}  // namespace engine

class Projectile : public PooledShot,
                   public IPositionListener,
                   public IRotationListener,
                   public IDeathListener,
                   public IProjectileReachedDistanceListener,
                   public IDeleteProjectileAfterRemovedDelayListener {
public:
    // Offset from the requested start point to where the projectile appears.
    engine::Vec3 SpawnPosition{0.0f, 0.0f, 0.0f};
    // Seconds of flight, and how high the arc's handle rises for the distance flown.
    float duration = 1.0f;
    float handleRatio;

    float Duration() const { return duration; }
    float HandleRatio() const { return handleRatio; }
    virtual float DamageRange() const { return 0.0f; }

    void Bind(engine::FieldBinder& binder) override;
    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnDeath(GameEntity entity) override;
    void OnProjectileReachedDistance(GameEntity entity) override;
    void OnDeleteProjectileAfterRemovedDelay(GameEntity entity) override;
    virtual void ProjectileReachedDistance() {}

protected:
    explicit Projectile(float defaultHandleRatio) : handleRatio(defaultHandleRatio) {}
};

class Arrow final : public Projectile {
public:
    Arrow() : Projectile(0.5f) {}
};

// The kinds that burst where they land: an effect plays and the model goes.
// Each kind names the radius of its blast after itself in template data ("flaskDamageRange", ...).
class BurstProjectile : public Projectile {
public:
    engine::Ref<engine::ParticleEffect> vfxBlowup;
    engine::Ref<engine::SceneObject> model;
    float damageRange = 0.0f;
    float DamageRange() const override { return damageRange; }
    void ProjectileReachedDistance() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    BurstProjectile(const char* damageRangeKey, float defaultHandleRatio)
        : Projectile(defaultHandleRatio), damageRangeKey_(damageRangeKey) {}

private:
    void RememberMadeState() override;
    void RestoreMadeState() override;

    const char* damageRangeKey_;
    engine::Quat modelRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool modelShown_ = true;
};

class Flask final : public BurstProjectile {
public:
    Flask() : BurstProjectile("flaskDamageRange", 0.5f) {}
};

class Fireball final : public BurstProjectile {
public:
    Fireball() : BurstProjectile("fireballDamageRange", 0.1f) {}
};

class GhastSpit final : public BurstProjectile, public IProjectileRotationToCameraListener {
public:
    GhastSpit() : BurstProjectile("ghastSpitDamageRange", 0.5f) {}
    void OnProjectileRotationToCamera(GameEntity entity, const engine::Quat& value) override;
};

// The instance heap's container in which a shot of this kind flies and lies.
const char* ShotContainer(const Projectile& view);

// The view that stands for a projectile template in requests; null when there is no template or it is no projectile.
engine::Ref<MonoBehAdv> ProjectilePrototype(engine::World& world, const engine::SceneTemplate* projectileTemplate);
