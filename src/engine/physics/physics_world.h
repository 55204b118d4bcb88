#pragma once
// The physics world: static and moving colliders on named layers, queried by overlap and swept by capsule movers.
//
// Promises:
// - No rigid bodies and no triggers: colliders only stand where they are put.
// - Queries return colliders in the order they were added, so results never depend on addresses.
// - Every change to a collider (added, removed, switched on or off, moved, reshaped, relayered) bumps a counter of its
//   layer; revision(mask) lets a cache such as the navigation mesh notice changes on the layers it cares about.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/physics/collider_shape.h"

namespace engine {

using ColliderId = std::uint32_t;  // 0 is never a collider

struct ColliderDesc {
    PlacedShape placed;
    int layer = 0;
    bool enabled = true;
    Ref<Object> owner;  // what the collider belongs to, handed back by queries
};

class PhysicsWorld {
public:
    ColliderId Add(ColliderDesc desc);
    void Remove(ColliderId id);
    void SetEnabled(ColliderId id, bool enabled);
    void SetPlacement(ColliderId id, const PlacedShape& placed);
    void SetLayer(ColliderId id, int layer);

    // nullptr when the id is unknown.
    const ColliderDesc* Find(ColliderId id) const;
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // Enabled colliders on the mask's layers that touch the sphere, in the order they were added.
    std::vector<ColliderId> OverlapSphere(Vec3 center, float radius, LayerMask mask) const;
    // Whether OverlapSphere would list a collider that accept(ColliderId) takes, asked without making the list.
    template <class Accept>
    bool AnyOverlapSphere(Vec3 center, float radius, LayerMask mask, Accept&& accept) const {
        for (const auto& [id, record] : colliders_)
            if (record.desc.enabled && mask.Contains(record.desc.layer) && Touches(record, center, radius) &&
                accept(id))
                return true;
        return false;
    }

    // Visits enabled colliders on the mask's layers in the order they were added, with their world boxes:
    // fn(ColliderId, const ColliderDesc&, const Bounds&).
    template <class Fn>
    void ForEach(LayerMask mask, Fn&& fn) const {
        for (const auto& [id, record] : colliders_)
            if (record.desc.enabled && mask.Contains(record.desc.layer))
                fn(id, record.desc, record.bounds);
    }

    std::uint64_t revision(LayerMask mask) const;

private:
    struct Record {
        ColliderDesc desc;
        Bounds bounds;  // of desc.placed, kept with it
    };
    static bool Touches(const Record& record, Vec3 center, float radius);
    Record& Get(ColliderId id);
    void Touch(int layer);

    std::map<ColliderId, Record> colliders_;
    ColliderId nextId_ = 1;
    std::array<std::uint64_t, 32> layerRevisions_{};
};

}  // namespace engine
