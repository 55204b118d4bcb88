/*
 * Keeps a PhysicsWorld in step with Collider behaviours without looking at them all. Register
 * gives a collider an id and hooks it onto its transform's listeners; a changed one waits in
 * changed_ until Sync, which both overlap queries run first, copies its pose, shape and layer
 * across. Unregister undoes all of this at once, while Forget leaves the entry for the next Sync
 * to drop. Colliders that share a transform form a chain through their own nextHeard_ pointers,
 * with the transform holding its head.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace engine {

LayerMask NamedLayers(const World& world, std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int index = world.LayerIndex(name);
        // A negative index must not reach the shift, which would be undefined. Index 3 sets the
        // bit worth 8.
        if (index >= 0)
            mask.bits |= 1u << index;
    }
    return mask;
}

PhysicsScene::~PhysicsScene() {
    for (Entry& entry : entries_)
        if (Collider* collider = entry.collider.get()) {
            // Colliders sharing a transform clear the same listener more than once, harmlessly.
            // The walk follows entries_ and not the chain, so cutting nextHeard_ skips none of
            // them.
            collider->heardOn_->SetPlacementListener(nullptr);
            collider->heardOn_ = nullptr;
            collider->nextHeard_ = nullptr;
            collider->queued_ = false;
            collider->scene_ = nullptr;
        }
}

void PhysicsScene::Register(Collider& collider) {
    ColliderDesc desc;
    desc.placed = collider.WorldShape();
    desc.layer = collider.object().layer();
    // Overlap queries pass over it until SetEnabled switches it on.
    desc.enabled = false;
    desc.owner = Ref<Object>(&collider);
    collider.id_ = world_.Add(std::move(desc));
    // The version read brings the pose up to date, so the next move marks it and tells this collider.
    collider.syncedPose_ = collider.transform().poseVersion();
    collider.syncedLayer_ = collider.object().layer();
    collider.shapeChanged_ = false;
    SceneTransform& transform = collider.transform();
    collider.heardOn_ = &transform;
    // Joins at the head of the chain, as a transform holds a single listener: registering A, then
    // B, leaves B followed by A. The cast relies on placement listeners being Colliders.
    collider.nextHeard_ = static_cast<Collider*>(transform.placementListener());
    transform.SetPlacementListener(&collider);
    entries_.push_back({Ref<Collider>(&collider), collider.id_});
    // Follows the capacity of entries_, not its size: with room for 8 entries, changed_ needs no
    // more memory before the ninth.
    if (changed_.capacity() < entries_.size())
        changed_.reserve(entries_.capacity());
}

// Needs heardOn_ as Register set it, so a second call without a new Register would follow a null
// pointer.
void PhysicsScene::Unregister(Collider& collider) {
    world_.Remove(collider.id_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == collider.id_; });
    if (it != entries_.end())
        entries_.erase(it);
    SceneTransform& transform = *collider.heardOn_;
    if (transform.placementListener() == &collider) {
        transform.SetPlacementListener(collider.nextHeard_);
    } else {
        // The chain links one way only, so the collider before this one has to be found: in C, B,
        // A, removing B points C at A.
        for (auto* c = static_cast<Collider*>(transform.placementListener()); c != nullptr; c = c->nextHeard_)
            if (c->nextHeard_ == &collider) {
                c->nextHeard_ = collider.nextHeard_;
                break;
            }
    }
    collider.heardOn_ = nullptr;
    collider.nextHeard_ = nullptr;
    // changed_ holds plain pointers, so one left there would dangle once the collider is gone.
    Dequeue(collider);
}

void PhysicsScene::Queue(Collider& collider) {
    if (collider.queued_)
        return;
    collider.queued_ = true;
    changed_.push_back(&collider);
}

void PhysicsScene::Dequeue(Collider& collider) {
    if (!collider.queued_)
        return;
    // Erasing what find returns is valid only because queued_ is true exactly while the collider
    // is listed.
    changed_.erase(std::find(changed_.begin(), changed_.end(), &collider));
    collider.queued_ = false;
}

void PhysicsScene::Forget(Collider& collider) {
    // Its object goes with it, and the others on it too.
    collider.heardOn_->SetPlacementListener(nullptr);
    Dequeue(collider);
    // The entry and its physics record stay for now; the next Sync finds the handle empty and
    // removes both.
    deadHandles_ = true;
}

// Each synced value is stored only after the physics world has taken the change. If SetLayer
// throws, the placement is already done and syncedLayer_ stays old, so a retry repeats just the
// layer.
void PhysicsScene::SyncOne(Collider& collider) {
    const SceneTransform& t = collider.transform();
    if (collider.syncedPose_ != t.poseVersion() || collider.shapeChanged_) {
        world_.SetPlacement(collider.id_, collider.WorldShape());
        collider.syncedPose_ = t.poseVersion();
        collider.shapeChanged_ = false;
    }
    int layer = collider.object().layer();
    if (collider.syncedLayer_ != layer) {
        world_.SetLayer(collider.id_, layer);
        collider.syncedLayer_ = layer;
    }
}

void PhysicsScene::Sync() {
    // A collider whose world was torn down without its hooks leaves only a dead handle behind.
    if (deadHandles_) {
        // Live entries slide down over dead ones and keep their order: A, dead, B becomes A, B
        // with kept at 2.
        std::size_t kept = 0;
        for (Entry& entry : entries_) {
            if (entry.collider)
                entries_[kept++] = entry;
            else
                world_.Remove(entry.id);
        }
        entries_.resize(kept);
        deadHandles_ = false;
    }
    // One whose layer the physics world refuses stays listed, with those after it, for the next sync to try again.
    std::size_t synced = 0;
    try {
        for (; synced < changed_.size(); ++synced) {
            SyncOne(*changed_[synced]);
            changed_[synced]->queued_ = false;
        }
    } catch (...) {
        // If the third of five throws, synced is 2: the first two leave the list and the other
        // three keep both their places and their queued_ flags.
        changed_.erase(changed_.begin(), changed_.begin() + static_cast<std::ptrdiff_t>(synced));
        throw;
    }
    changed_.clear();
}

std::vector<Collider*> PhysicsScene::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
    Sync();
    std::vector<Collider*> hits;
    for (ColliderId id : world_.OverlapSphere(center, radius, mask))
        if (Collider* collider = ColliderOf(id))
            hits.push_back(collider);
    return hits;
}

bool PhysicsScene::AnyOverlapSphere(Vec3 center, float radius, LayerMask mask) {
    Sync();
    return world_.AnyOverlapSphere(center, radius, mask, [this](ColliderId id) { return ColliderOf(id) != nullptr; });
}

Collider* PhysicsScene::ColliderOf(ColliderId id) const {
    const ColliderDesc* desc = world_.Find(id);
    if (desc == nullptr)
        return nullptr;
    return dynamic_cast<Collider*>(desc->owner.get());
}

}  // namespace engine
