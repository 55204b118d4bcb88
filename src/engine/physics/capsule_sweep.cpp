/*
 * Walks a circle across the ground plane in short steps and, after each, lets CircleDepenetration
 * push it out of the colliders gathered beforehand. A push acts only across the touched surface,
 * so the motion along it survives as sliding.
 */
#include "engine/physics/capsule_sweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Vec3 SweepCapsule(const PhysicsWorld& world, const CapsuleBody& body, Vec3 center, Vec3 motion, LayerMask mask,
                  ColliderId self) {
    Vec2 p(center.x, center.z);
    Vec2 move(motion.x, motion.z);
    float length = glm::length(move);
    float bottom = center.y - body.height * 0.5f;
    float top = center.y + body.height * 0.5f;

    // Only what stands in the capsule's height band and near its path can stop it.
    Vec2 lo = glm::min(p, p + move) - body.radius, hi = glm::max(p, p + move) + body.radius;
    std::vector<const PlacedShape*> blockers;
    world.ForEach(mask, [&](ColliderId id, const ColliderDesc& collider, const Bounds& b) {
        if (id == self)
            return;
        Vec3 bmin = b.min(), bmax = b.max();
        // With the centre at 1, height 2 and step offset 0.3, a top at 0.3 or lower is stepped
        // over and an underside at 2 or higher is passed beneath.
        if (bmax.y <= bottom + body.stepOffset || bmin.y >= top)
            return;
        if (bmax.x < lo.x || bmin.x > hi.x || bmax.z < lo.y || bmin.z > hi.y)
            return;
        blockers.push_back(&collider.placed);
    });

    // Steps are at most half a radius: radius 0.5 and a move of 2 give 8. At least one step runs,
    // so even zero motion resolves an overlap; the 1e-3 floor prevents division by a zero radius.
    int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(body.radius * 0.5f, 1e-3f))));
    Vec2 step = move / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        p += step;
        // A few passes settle corners where two blockers push against each other.
        for (int pass = 0; pass < 4; ++pass) {
            float moved = 0.0f;
            for (const PlacedShape* blocker : blockers) {
                Vec2 push = CircleDepenetration(*blocker, p, body.radius);
                p += push;
                moved += std::abs(push.x) + std::abs(push.y);
            }
            if (moved < 1e-6f)
                break;
        }
    }
    return Vec3(p.x, center.y, p.y);
}

}  // namespace engine
