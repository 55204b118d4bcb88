#pragma once
// The game's shared geometry tests: ranges and distances in the flat x-z plane and in space, zone tests against boxes,
// points short of a target, look rotations, layer indices and the box around a set of points.
// Ranges compare squared distances and include their boundary; zone tests are strict, so a point on a face is out.

#include <limits>
#include <ranges>

#include "engine/core/geometry.h"

namespace GameTools {

// dx² + dy² + dz².
float GetSqrDistance(const engine::Vec3& source, const engine::Vec3& target);
// dx² + dy² + dz² <= range².
bool IsInRange(const engine::Vec3& source, const engine::Vec3& target, float range);
// The same test; `sqrDistance` receives dx² + dy² + dz².
bool IsInRange(const engine::Vec3& source, const engine::Vec3& target, float range, float& sqrDistance);
// dx² + dz² <= range²: the height difference does not count.
bool IsInFlatRange(const engine::Vec3& source, const engine::Vec3& target, float range);
// dx² + dz².
float GetFlatSqrDistance(const engine::Vec3& source, const engine::Vec3& target);
// Whether the target lies in front of a source facing `forward`, in the flat x-z plane: within 90 degrees of the
// facing either way, the sides included; a target on the source's own spot counts as in front. Decided by the angle
// rather than the sign of the dot product, whose rounding would put a target exactly at the side of a turned facing
// a hair behind.
bool IsInFlatFront(const engine::Vec3& forward, const engine::Vec3& source, const engine::Vec3& target);

// Strictly inside the box on x and z; the height is ignored.
bool IsInFlatArea(const engine::Vec3& source, const engine::Bounds& area);
// Strictly inside the box on all three axes.
bool IsInArea(const engine::Vec3& source, const engine::Bounds& area);

// The point on the line from source to target that stops `offset` short of the target, measured in space. An offset
// larger than the distance lands behind the source; coinciding points give the source.
engine::Vec3 GetOffsetPosition(const engine::Vec3& source, const engine::Vec3& target, float offset);

// A rotation about world up whose forward axis points from the target towards the source, away from the target;
// identity when the two stand on one vertical line.
engine::Quat LookAtTarget(const engine::Vec3& sourcePosition, const engine::Vec3& targetPosition);

// The index of the one layer a mask names; 0 for an empty mask, for one that names several layers, and for the
// mask whose value is negative as a signed number (layer 31 alone).
int GetLayerIndexFromLayerMask(const engine::LayerMask& layerMask);

// The smallest axis-aligned box around the points. With no points the centre is not a number and the extents are
// minus infinity, so callers check for an empty set first.
template <std::ranges::input_range Points>
engine::Bounds GetBoundsOfPoints(const Points& points) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    engine::Vec3 min(kInf), max(-kInf);
    for (const engine::Vec3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return {(max + min) * 0.5f, (max - min) * 0.5f};
}

}  // namespace GameTools
