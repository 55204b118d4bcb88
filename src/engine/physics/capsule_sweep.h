#pragma once
// Moving an upright capsule through the physics world on the ground plane.
//
// Promises: the capsule keeps its height (no gravity); it is stopped by colliders that stand higher than its step
// offset and slides along them; long moves are cut into short steps so it never passes through a thin wall.

#include "engine/core/geometry.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct CapsuleBody {
    float radius = 0.5f;
    float height = 2.0f;
    // Colliders whose top is at most this far above the capsule's bottom are stepped over (the ground, kerbs).
    float stepOffset = 0.3f;
};

// Moves the capsule centred at `center` by the flat part of `motion`; returns the new centre.
Vec3 SweepCapsule(const PhysicsWorld& world, const CapsuleBody& body, Vec3 center, Vec3 motion, LayerMask mask,
                  ColliderId self = 0);

}  // namespace engine
