/*
 * Turns entity changes into what is seen: position and rotation go to the transform, and landing
 * hides a burst kind's model and plays its blast. The state recorded when the pool makes a view is
 * put back before its next flight, which undoes both. ProjectilePrototype finds or makes the
 * hidden view that stands for a template and that a shot request can name as its source.
 */
#include "game/player/projectiles/projectile_views.h"

#include "core/views/instance_heap.h"
#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/player/projectiles/projectile_pool.h"

const char* ShotContainer(const Projectile& view) {
    if (dynamic_cast<const Arrow*>(&view) != nullptr)
        return "-arrow";
    if (dynamic_cast<const Flask*>(&view) != nullptr)
        return "-flask";
    if (dynamic_cast<const Fireball*>(&view) != nullptr)
        return "-fireball";
    return "-ghastSpit";
}

void Projectile::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("SpawnPosition", SpawnPosition);
    b.Field("duration", duration);
    b.Field("handleRatio", handleRatio);
}

void Projectile::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}

void Projectile::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
}

void Projectile::OnDeath(GameEntity) {}

void Projectile::OnProjectileReachedDistance(GameEntity) {
    ProjectileReachedDistance();
}

void Projectile::OnDeleteProjectileAfterRemovedDelay(GameEntity) {
    // A pooled view goes back to its pool when the frame's cleanup destroys its marked entity.
    if (!pooled())
        world().Destroy(object());
}

void BurstProjectile::RememberMadeState() {
    PooledShot::RememberMadeState();
    if (model) {
        modelRotation_ = model->transform().localRotation();
        modelShown_ = model->activeSelf();
    }
}

void BurstProjectile::RestoreMadeState() {
    PooledShot::RestoreMadeState();
    // A view can be reused while its blast still plays, so the blast is stopped and cleared before
    // TakeShot activates the view.
    if (vfxBlowup)
        vfxBlowup->StopAndClear(true);
    // A model that was hidden when the copy was made stays hidden, rather than being switched on
    // regardless.
    scene_parts::Show(model, modelShown_);
    // OnProjectileRotationToCamera turns the model during a flight, so its own rotation has to be
    // put back as well.
    if (model)
        model->transform().SetLocalRotation(modelRotation_);
}

void BurstProjectile::Bind(engine::FieldBinder& b) {
    Projectile::Bind(b);
    b.Field("vfxBlowup", vfxBlowup);
    b.Field("model", model);
    b.Field(damageRangeKey_, damageRange);
}

void BurstProjectile::ProjectileReachedDistance() {
    if (vfxBlowup)
        vfxBlowup->Play(true);
    scene_parts::Show(model, false);
}

void GhastSpit::OnProjectileRotationToCamera(GameEntity, const engine::Quat& value) {
    if (model)
        model->transform().SetRotation(value);
}

engine::Ref<MonoBehAdv> ProjectilePrototype(engine::World& world, const engine::SceneTemplate* projectileTemplate) {
    if (projectileTemplate == nullptr)
        return {};
    engine::SceneTransform& shelf = InstanceHeap::ParentInside(world, "-projectilePrototypes");
    // The template pointer is the key, so asking again returns the same hidden view and makes no
    // second one.
    for (int i = 0; i < shelf.childCount(); ++i)
        if (auto* kept = shelf.child(i).object().GetBehaviour<Projectile>())
            if (kept->sourceTemplate == projectileTemplate && !kept->object().destroyed())
                return engine::Ref<MonoBehAdv>(kept);
    engine::SceneObject& copy = world.service<engine::SceneLoader>().Instantiate(*projectileTemplate, &shelf);
    copy.SetActive(false);
    auto* view = copy.GetBehaviour<Projectile>();
    if (view == nullptr) {
        world.Destroy(copy);
        return {};
    }
    // The template lets the search above find this view and is what CreateProjectileReactSystem
    // hands to the pool. pool_ stays empty, so the prototype itself is not handed out as a shot.
    view->sourceTemplate = projectileTemplate;
    return engine::Ref<MonoBehAdv>(view);
}
