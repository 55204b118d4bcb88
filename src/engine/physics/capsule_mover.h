#pragma once
// The character body: a capsule collider that moves its object by a vector, sliding along what it hits.
//
// Promises:
// - Move keeps the object's height: no gravity, no climbing beyond the step offset.
// - It is held back by enabled colliders on the collision mask, never by itself.
// - While the mover is disabled Move does nothing and its object may be placed anywhere (a teleport); the next Move
//   starts from wherever the object then stands.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleMover final : public CapsuleCollider {
public:
    CapsuleMover();

    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    LayerMask collisionMask() const { return collisionMask_; }
    void SetCollisionMask(LayerMask mask) { collisionMask_ = mask; }

    // Moves by the flat part of `motion`; returns the movement actually made.
    Vec3 Move(Vec3 motion);
    Vec3 lastMotion() const { return lastMotion_; }

private:
    float stepOffset_ = 0.3f;
    LayerMask collisionMask_{~0u};
    Vec3 lastMotion_{0.0f};
};

}  // namespace engine
