#pragma once
// The physics scene: the world's colliders kept in a physics world, and the queries game code asks of it.
//
// The owner of a run creates one and registers it as a world service before objects with colliders wake. Queries
// first bring moved or changed colliders up to date, so they always see the scene as it stands. A collider learns of
// its changes as they are made (its transform tells it of a move here or above and of a new layer) and is listed
// for the next sync; the many that stay put, as a level's blocks do, are not looked at again.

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
    PhysicsScene() = default;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;
    // Colliders still registered stop telling it of their changes.
    ~PhysicsScene();

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // Brings every registered collider's placement and layer up to date.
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
    // Lists a collider for the next sync, once.
    void Queue(Collider& collider);
    void Dequeue(Collider& collider);
    // A registered collider that dies without its hooks, as its world goes.
    void Forget(Collider& collider);
    void SyncOne(Collider& collider);

    struct Entry {
        Ref<Collider> collider;
        ColliderId id;
    };
    PhysicsWorld world_;
    std::vector<Entry> entries_;  // in registration order
    // Told of a change since the last sync, in the order told; never longer than entries_, and kept as roomy, so
    // that listing one takes no memory.
    std::vector<Collider*> changed_;
    bool deadHandles_ = false;  // a collider went with its world, and only its handle is left in entries_
};

}  // namespace engine
