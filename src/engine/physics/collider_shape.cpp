/*
 * Answers the physics layer's geometric questions by branching on the shape held in the variant.
 * WorldBounds and SphereOverlaps work in full 3D, while Footprint and CircleDepenetration drop y
 * and work in (x, z), so their callers must check heights themselves, as SweepCapsule does. The
 * functions keep no state and depend only on their arguments.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Merges the lambdas into one callable, so std::visit picks the one for the held shape. A new
// shape type without a matching lambda fails to compile.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Half the segment between a capsule's two cap centres, in world space.
Vec3 CapsuleHalfAxis(const CapsuleShape& capsule, Quat rotation) {
    // Radius 0.5 and height 2 give 0.5. A height below two radii would go negative; clamped to 0,
    // the capsule acts as a sphere of its radius.
    float half = std::max(0.0f, capsule.height * 0.5f - capsule.radius);
    return rotation * Vec3(0.0f, half, 0.0f);
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float lengthSq = glm::dot(ab, ab);
    // A capsule reduced to a sphere has both ends in one point; returning here avoids dividing by
    // zero.
    if (lengthSq <= 0.0f)
        return a;
    float t = std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

// The box's own x and z axes flattened onto the ground plane, for upright footprints.
void FlatAxes(Quat rotation, Vec2& ax, Vec2& az) {
    Vec3 x = rotation * Vec3(1, 0, 0);
    Vec3 z = rotation * Vec3(0, 0, 1);
    ax = Vec2(x.x, x.z);
    az = Vec2(z.x, z.z);
    // An axis that points straight up flattens to almost nothing, and normalising that would give
    // NaN, so it is taken perpendicular to the other. The two are at right angles in space, so
    // they cannot both vanish. For a box turned 90 degrees about z, az is (0, 1) and ax becomes
    // (-1, 0).
    if (glm::dot(ax, ax) < 1e-8f)
        ax = Vec2(-az.y, az.x);
    if (glm::dot(az, az) < 1e-8f)
        az = Vec2(-ax.y, ax.x);
    ax = glm::normalize(ax);
    az = glm::normalize(az);
}

// For spheres and capsules only: std::get throws on a box, so callers deal with boxes first.
float CircleRadius(const ColliderShape& shape) {
    if (const auto* sphere = std::get_if<SphereShape>(&shape))
        return sphere->radius;
    return std::get<CapsuleShape>(shape).radius;
}

}  // namespace

Bounds WorldBounds(const PlacedShape& placed) {
    Vec3 extents = std::visit(Overloaded{
                                  [&](const BoxShape& box) {
                                      // The matrix columns are the box's axes in world space;
                                      // summing their absolute values times the half extents gives
                                      // the tightest upright box. Half extents (2, 1, 1) turned 90
                                      // degrees about y give (1, 1, 2).
                                      glm::mat3 m = glm::mat3_cast(placed.rotation);
                                      Vec3 e(0.0f);
                                      for (int axis = 0; axis < 3; ++axis)
                                          e += glm::abs(m[axis]) * box.halfExtents[axis];
                                      return e;
                                  },
                                  [](const SphereShape& sphere) { return Vec3(sphere.radius); },
                                  [&](const CapsuleShape& capsule) {
                                      return glm::abs(CapsuleHalfAxis(capsule, placed.rotation)) + capsule.radius;
                                  },
                              },
                              placed.shape);
    return Bounds{placed.center, extents};
}

bool SphereOverlaps(const PlacedShape& placed, Vec3 center, float radius) {
    return std::visit(Overloaded{
                          [&](const BoxShape& box) {
                              // The conjugate undoes a unit rotation, bringing the sphere's centre
                              // into the box's own space, where clamping finds the nearest point.
                              // A centre inside clamps to itself, so its distance is 0 and it
                              // overlaps.
                              Vec3 local = glm::conjugate(placed.rotation) * (center - placed.center);
                              Vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
                              Vec3 d = local - closest;
                              return glm::dot(d, d) <= radius * radius;
                          },
                          [&](const SphereShape& sphere) {
                              float reach = sphere.radius + radius;
                              Vec3 d = center - placed.center;
                              return glm::dot(d, d) <= reach * reach;
                          },
                          [&](const CapsuleShape& capsule) {
                              Vec3 half = CapsuleHalfAxis(capsule, placed.rotation);
                              Vec3 d = center - ClosestOnSegment(placed.center - half, placed.center + half, center);
                              float reach = capsule.radius + radius;
                              return glm::dot(d, d) <= reach * reach;
                          },
                      },
                      placed.shape);
}

// Returns how many corners were written; for a box only the first four are set.
int Footprint(const PlacedShape& placed, Vec2 (&corners)[8]) {
    Vec2 c(placed.center.x, placed.center.z);
    if (const auto* box = std::get_if<BoxShape>(&placed.shape)) {
        Vec2 ax, az;
        FlatAxes(placed.rotation, ax, az);
        Vec2 x = ax * box->halfExtents.x, z = az * box->halfExtents.z;
        corners[0] = c - x - z;
        corners[1] = c + x - z;
        corners[2] = c + x + z;
        corners[3] = c - x + z;
        return 4;
    }
    // An octagon whose sides touch the circle, so the outline never cuts into the shape.
    float reach = CircleRadius(placed.shape) / std::cos(3.14159265f / 8.0f);
    for (int i = 0; i < 8; ++i) {
        // The half step puts corners at 22.5 degrees, 67.5 and so on. For radius 1 they lie at
        // about 1.082, which leaves each side exactly 1 from the centre.
        float angle = (static_cast<float>(i) + 0.5f) * 3.14159265f / 4.0f;
        corners[i] = c + Vec2(std::cos(angle), std::sin(angle)) * reach;
    }
    return 8;
}

Vec2 CircleDepenetration(const PlacedShape& placed, Vec2 center, float radius) {
    Vec2 c(placed.center.x, placed.center.z);
    if (const auto* box = std::get_if<BoxShape>(&placed.shape)) {
        Vec2 ax, az;
        FlatAxes(placed.rotation, ax, az);
        Vec2 d = center - c;
        Vec2 local(glm::dot(d, ax), glm::dot(d, az));
        Vec2 half(box->halfExtents.x, box->halfExtents.z);
        Vec2 closest = glm::clamp(local, -half, half);
        Vec2 out = local - closest;
        float distSq = glm::dot(out, out);
        Vec2 push(0.0f);
        // Outside the box, the push points away from its nearest point: at distance 0.3 with
        // radius 0.5 it is 0.2 long. At nearly zero distance there is no direction to divide out,
        // so the other branch decides.
        if (distSq > 1e-12f) {
            float dist = std::sqrt(distSq);
            if (dist >= radius)
                return Vec2(0.0f);
            push = out / dist * (radius - dist);
        } else {
            // The centre is inside: leave by the nearer side.
            float px = half.x - std::abs(local.x) + radius;
            // Each value is the way out through the nearer side of that axis, plus the radius.
            // With half (1, 2), local (0.6, 0) and radius 0.5, px is 0.9 and pz 2.5, so the circle
            // moves to x = 1.5, just touching.
            float pz = half.y - std::abs(local.y) + radius;
            if (px <= pz)
                push = Vec2(local.x >= 0.0f ? px : -px, 0.0f);
            else
                push = Vec2(0.0f, local.y >= 0.0f ? pz : -pz);
        }
        return ax * push.x + az * push.y;
    }
    float reach = CircleRadius(placed.shape) + radius;
    Vec2 d = center - c;
    float distSq = glm::dot(d, d);
    // Mere touching gives no push, unlike in SphereOverlaps, where it counts as contact.
    if (distSq >= reach * reach)
        return Vec2(0.0f);
    float dist = std::sqrt(distSq);
    // Concentric circles offer no direction, so +x is used, by the full reach.
    if (dist < 1e-6f)
        return Vec2(reach, 0.0f);
    return d / dist * (reach - dist);
}

}  // namespace engine
