/*
 * Stores colliders in a map by rising id, which is also the order they were added, and tests them
 * one by one in overlap queries. Changes go through Touch, which raises the counter of the layer
 * concerned, and revision adds up the counters of a mask. Layers index that array of 32 counters,
 * so Add and SetLayer refuse others before changing anything and Touch need not check.
 */
#include "engine/physics/physics_world.h"

#include <stdexcept>
#include <string>

namespace engine {

ColliderId PhysicsWorld::Add(ColliderDesc desc) {
    if (desc.layer < 0 || desc.layer >= 32)
        throw std::out_of_range("collider layer " + std::to_string(desc.layer) + " is outside 0..31");
    ColliderId id = nextId_++;
    Touch(desc.layer);
    // Taken before desc is moved into the record.
    Bounds bounds = WorldBounds(desc.placed);
    colliders_.emplace(id, Record{std::move(desc), bounds});
    return id;
}

// An unknown id is ignored here, so removing twice does no harm; the setters go through Get, which
// throws.
void PhysicsWorld::Remove(ColliderId id) {
    auto it = colliders_.find(id);
    if (it == colliders_.end())
        return;
    // Must come before the erase, as the layer is read from the record.
    Touch(it->second.desc.layer);
    colliders_.erase(it);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderDesc& collider = Get(id).desc;
    // Setting the same state again leaves the revision alone, so caches are not rebuilt for
    // nothing. SetPlacement makes no such comparison and counts every call.
    if (collider.enabled == enabled)
        return;
    collider.enabled = enabled;
    Touch(collider.layer);
}

void PhysicsWorld::SetPlacement(ColliderId id, const PlacedShape& placed) {
    Record& record = Get(id);
    record.desc.placed = placed;
    // Overlap tests reject by this box before looking at the shape, so a stale one would hide the
    // collider at its new place.
    record.bounds = WorldBounds(placed);
    Touch(record.desc.layer);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    if (layer < 0 || layer >= 32)
        throw std::out_of_range("collider layer " + std::to_string(layer) + " is outside 0..31");
    ColliderDesc& collider = Get(id).desc;
    if (collider.layer == layer)
        return;
    // Both layers count as changed: going from 2 to 5 is noticed by a cache that watches only one
    // of them.
    Touch(collider.layer);
    collider.layer = layer;
    Touch(layer);
}

const ColliderDesc* PhysicsWorld::Find(ColliderId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : &it->second.desc;
}

bool PhysicsWorld::Touches(const Record& record, Vec3 center, float radius) {
    // The boxes first: most colliders are far away.
    const Vec3 gap = glm::abs(record.bounds.center - center) - record.bounds.extents - Vec3(radius);
    if (gap.x > 0.0f || gap.y > 0.0f || gap.z > 0.0f)
        return false;
    return SphereOverlaps(record.desc.placed, center, radius);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask) const {
    std::vector<ColliderId> hits;
    for (const auto& [id, record] : colliders_)
        if (record.desc.enabled && mask.Contains(record.desc.layer) && Touches(record, center, radius))
            hits.push_back(id);
    return hits;
}

// Counters only go up, so changes on two layers cannot cancel out in the sum. Only results for the
// same mask can be compared.
std::uint64_t PhysicsWorld::revision(LayerMask mask) const {
    std::uint64_t sum = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (mask.Contains(layer))
            sum += layerRevisions_[static_cast<std::size_t>(layer)];
    return sum;
}

PhysicsWorld::Record& PhysicsWorld::Get(ColliderId id) {
    auto it = colliders_.find(id);
    if (it == colliders_.end())
        throw std::out_of_range("unknown collider " + std::to_string(id));
    return it->second;
}

void PhysicsWorld::Touch(int layer) {
    ++layerRevisions_[static_cast<std::size_t>(layer)];
}

}  // namespace engine
