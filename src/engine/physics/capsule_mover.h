#pragma once
// The character body: a capsule collider that moves its object by a vector, sliding along what it hits.
//
// Promises:
// - Move keeps the object's height: no gravity, no climbing beyond the step offset.
// - It is held back by enabled colliders on the collision mask, never by itself.
// - While the mover is disabled Move does nothing and its object may be placed anywhere (a teleport); the next Move
//   starts from wherever the object then stands.
// - In scene data it is "CapsuleMover", with "radius", "height", "center" and "stepOffset"; its centre defaults to
//   one metre up, so the feet stand at the object's origin.
// - With a ground mask, a move that would carry the feet off every collider of the mask is cut to the part that
//   keeps them on it (the body slides along the edge); from a place with no such ground beneath, it moves freely.

#include "engine/physics/collider.h"

namespace engine {

class BehaviourRegistry;

class CapsuleMover final : public CapsuleCollider {
public:
    CapsuleMover();
    void Bind(FieldBinder& binder) override;

    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    LayerMask collisionMask() const { return collisionMask_; }
    void SetCollisionMask(LayerMask mask) { collisionMask_ = mask; }
    // The layers the feet must stay over; empty (the default) for a body that may go anywhere.
    LayerMask groundMask() const { return groundMask_; }
    void SetGroundMask(LayerMask mask) { groundMask_ = mask; }
    // Whether a collider of the ground mask lies just under a point on the floor.
    bool HasGroundUnder(Vec3 feet);

    // Moves by the flat part of `motion`; returns the movement actually made.
    Vec3 Move(Vec3 motion);
    Vec3 lastMotion() const { return lastMotion_; }

private:
    Vec3 Sweep(Vec3 motion);

    float stepOffset_ = 0.3f;
    LayerMask collisionMask_{~0u};
    LayerMask groundMask_{0u};
    Vec3 lastMotion_{0.0f};
};

// The physics behaviours that scene data may place.
void RegisterPhysicsBehaviours(BehaviourRegistry& registry);

}  // namespace engine
