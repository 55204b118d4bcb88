#include "engine/physics/physics_scene.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace engine {

LayerMask NamedLayers(const World& world, std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int index = world.LayerIndex(name);
        if (index >= 0)
            mask.bits |= 1u << index;
    }
    return mask;
}

void PhysicsScene::Register(Collider& collider) {
    ColliderDesc desc;
    desc.placed = collider.WorldShape();
    desc.layer = collider.object().layer();
    desc.enabled = false;
    desc.owner = Ref<Object>(&collider);
    collider.id_ = world_.Add(std::move(desc));
    collider.syncedPose_ = collider.transform().poseVersion();
    collider.syncedLayer_ = collider.object().layer();
    collider.shapeChanged_ = false;
    entries_.push_back({Ref<Collider>(&collider), collider.id_});
}

void PhysicsScene::Unregister(Collider& collider) {
    world_.Remove(collider.id_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == collider.id_; });
    if (it != entries_.end())
        entries_.erase(it);
}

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
    std::size_t kept = 0;
    for (Entry& entry : entries_) {
        if (Collider* collider = entry.collider.get()) {
            SyncOne(*collider);
            entries_[kept++] = entry;
        } else {
            world_.Remove(entry.id);
        }
    }
    entries_.resize(kept);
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
