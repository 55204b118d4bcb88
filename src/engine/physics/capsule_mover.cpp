#include "engine/physics/capsule_mover.h"

#include <algorithm>

#include "engine/physics/capsule_sweep.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"

namespace engine {

CapsuleMover::CapsuleMover() {
    // Feet at the object's origin, as characters are usually placed.
    SetCenter(Vec3(0.0f, 1.0f, 0.0f));
}

void CapsuleMover::Bind(FieldBinder& binder) {
    float radius = this->radius();
    float height = this->height();
    Vec3 centre = center();
    binder.Field("radius", radius);
    binder.Field("height", height);
    binder.Field("center", centre);
    binder.Field("stepOffset", stepOffset_);
    SetRadius(radius);
    SetHeight(height);
    SetCenter(centre);
}

void RegisterPhysicsBehaviours(BehaviourRegistry& registry) {
    registry.Register<CapsuleMover>("CapsuleMover");
}

Vec3 CapsuleMover::Move(Vec3 motion) {
    lastMotion_ = Vec3(0.0f);
    if (!isActiveAndEnabled())
        return lastMotion_;
    world().service<PhysicsScene>().Sync();
    const Vec3 feet = transform().position();
    Vec3 made = Sweep(motion);
    if (groundMask_.bits != 0 && !HasGroundUnder(feet + made) && HasGroundUnder(feet)) {
        // Along the edge: whichever flat part of the motion still has ground under it, else none.
        made = Vec3(0.0f);
        for (const Vec3 part : {Vec3(motion.x, 0.0f, 0.0f), Vec3(0.0f, 0.0f, motion.z)}) {
            const Vec3 along = Sweep(part);
            if (glm::dot(along, along) > glm::dot(made, made) && HasGroundUnder(feet + along))
                made = along;
        }
    }
    lastMotion_ = made;
    transform().SetPosition(feet + lastMotion_);
    return lastMotion_;
}

bool CapsuleMover::HasGroundUnder(Vec3 feet) {
    // A small ball just below the floor: it meets the ground's boxes under the feet, also a loose cube that bobs a
    // little, and nothing a step beyond the last cell.
    constexpr float kProbeDepth = 0.3f;
    constexpr float kProbeRadius = 0.15f;
    return world().service<PhysicsScene>().AnyOverlapSphere(feet - Vec3(0.0f, kProbeDepth, 0.0f), kProbeRadius,
                                                            groundMask_);
}

Vec3 CapsuleMover::Sweep(Vec3 motion) {
    PhysicsScene& physics = world().service<PhysicsScene>();
    SceneTransform& t = transform();
    Vec3 scale = glm::abs(t.lossyScale());
    CapsuleBody body{radius() * std::max(scale.x, scale.z), height() * scale.y, stepOffset_};
    Vec3 start = t.TransformPoint(center());
    return SweepCapsule(physics.world(), body, start, motion, collisionMask_, colliderId()) - start;
}

}  // namespace engine
