/*
 * Answers spatial questions about points, boxes and layer masks with free functions that keep no
 * state. The range tests share the two squared-distance functions, so no square root is taken, and
 * both box tests go through one strict interval check per axis. The flat variants leave out y,
 * while the facing test and the look rotation work from the x-z offset between two points.
 */
#include "core/tools/game_tools_geometry.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/rotation.h"

namespace GameTools {

namespace {

// With center 5 and extent 2, 3.1 passes while 3 and 7 fail; an extent of 0 or less admits
// nothing.
bool StrictlyBetween(float value, float center, float extent) {
    return center - extent < value && value < center + extent;
}

}  // namespace

float GetSqrDistance(const engine::Vec3& source, const engine::Vec3& target) {
    float dx = source.x - target.x, dy = source.y - target.y, dz = source.z - target.z;
    return dx * dx + dy * dy + dz * dz;
}

bool IsInRange(const engine::Vec3& source, const engine::Vec3& target, float range) {
    return GetSqrDistance(source, target) <= range * range;
}

bool IsInRange(const engine::Vec3& source, const engine::Vec3& target, float range, float& sqrDistance) {
    sqrDistance = GetSqrDistance(source, target);
    return sqrDistance <= range * range;
}

bool IsInFlatRange(const engine::Vec3& source, const engine::Vec3& target, float range) {
    return GetFlatSqrDistance(source, target) <= range * range;
}

float GetFlatSqrDistance(const engine::Vec3& source, const engine::Vec3& target) {
    float dx = source.x - target.x, dz = source.z - target.z;
    return dx * dx + dz * dz;
}

bool IsInFlatFront(const engine::Vec3& forward, const engine::Vec3& source, const engine::Vec3& target) {
    const engine::Vec3 to = target - source;
    // Without this, a forward with negative x and z would make the second atan2 argument a
    // negative zero, and the angle would come out as pi, behind.
    if (to.x == 0.0f && to.z == 0.0f)
        return true;
    // Cross and dot product scale alike, so `forward` need not be of unit length. Forward (0,0,1)
    // with offset (1,0,0) gives atan2(1, 0), exactly the limit below, and passes.
    const float angle = std::atan2(forward.z * to.x - forward.x * to.z, forward.x * to.x + forward.z * to.z);
    return std::abs(angle) <= 1.5707964f;
}

bool IsInFlatArea(const engine::Vec3& source, const engine::Bounds& area) {
    return StrictlyBetween(source.x, area.center.x, area.extents.x) &&
           StrictlyBetween(source.z, area.center.z, area.extents.z);
}

bool IsInArea(const engine::Vec3& source, const engine::Bounds& area) {
    return StrictlyBetween(source.x, area.center.x, area.extents.x) &&
           StrictlyBetween(source.y, area.center.y, area.extents.y) &&
           StrictlyBetween(source.z, area.center.z, area.extents.z);
}

engine::Vec3 GetOffsetPosition(const engine::Vec3& source, const engine::Vec3& target, float offset) {
    engine::Vec3 delta = target - source;
    float length = glm::length(delta);
    // The threshold avoids dividing by a length near zero; the zero direction then cancels any
    // offset. From x = 0 to x = 10 with offset 3, the result is x = 7.
    engine::Vec3 direction = length > 0.00001f ? delta / length : engine::Vec3(0.0f);
    return source + direction * (length - offset);
}

engine::Quat LookAtTarget(const engine::Vec3& sourcePosition, const engine::Vec3& targetPosition) {
    engine::Vec3 away(sourcePosition.x - targetPosition.x, 0.0f, sourcePosition.z - targetPosition.z);
    return engine::RotationFacing(away, engine::Vec3(0, 1, 0));
}

int GetLayerIndexFromLayerMask(const engine::LayerMask& layerMask) {
    // Masks are signed 32-bit values to the designers: the top layer alone reads as negative.
    auto value = static_cast<std::int32_t>(layerMask.bits);
    // Value 256 gives 8, value 6 has two bits and gives 0. Value 1 also gives 0, so the result
    // alone does not tell layer 0 from a rejected mask.
    if (value <= 0 || !std::has_single_bit(static_cast<std::uint32_t>(value)))
        return 0;
    return std::countr_zero(static_cast<std::uint32_t>(value));
}

}  // namespace GameTools
