#pragma once
// The physics scene: the world's colliders kept in a physics world, and the queries game code asks of it.
//
// The owner of a run creates one and registers it as a world service before objects with colliders wake. Queries
// first bring moved or changed colliders up to date, so they always see the scene as it stands.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class World;

// The mask of the named layers; names the world does not know are left out.
LayerMask NamedLayers(const World& world, std::initializer_list<std::string_view> names);

class PhysicsScene {
public:
    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // Brings every registered collider's placement, layer and state up to date.
    void Sync();

    // Enabled colliders on the mask's layers touching the sphere, in the order they were first enabled.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask);
    // Whether OverlapSphere would list anything, asked without making the list, as a step asks every frame.
    bool AnyOverlapSphere(Vec3 center, float radius, LayerMask mask);

    // The collider behaviour behind an id; nullptr for an unknown id or one whose behaviour is gone.
    Collider* ColliderOf(ColliderId id) const;

private:
    friend class Collider;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SyncOne(Collider& collider);

    struct Entry {
        Ref<Collider> collider;
        ColliderId id;
    };
    PhysicsWorld world_;
    std::vector<Entry> entries_;  // in registration order
};

}  // namespace engine
