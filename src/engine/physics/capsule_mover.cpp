#include "engine/physics/capsule_mover.h"

#include <algorithm>

#include "engine/physics/capsule_sweep.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace engine {

CapsuleMover::CapsuleMover() {
    // Feet at the object's origin, as characters are usually placed.
    SetCenter(Vec3(0.0f, 1.0f, 0.0f));
}

Vec3 CapsuleMover::Move(Vec3 motion) {
    lastMotion_ = Vec3(0.0f);
    if (!isActiveAndEnabled())
        return lastMotion_;
    PhysicsScene& physics = world().service<PhysicsScene>();
    physics.Sync();
    SceneTransform& t = transform();
    Vec3 scale = glm::abs(t.lossyScale());
    CapsuleBody body{radius() * std::max(scale.x, scale.z), height() * scale.y, stepOffset_};
    Vec3 start = t.TransformPoint(center());
    Vec3 end = SweepCapsule(physics.world(), body, start, motion, collisionMask_, colliderId());
    lastMotion_ = end - start;
    t.SetPosition(t.position() + lastMotion_);
    return lastMotion_;
}

}  // namespace engine
