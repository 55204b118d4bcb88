#include "engine/scene/scene_object.h"

#include <new>

#include "engine/core/slot_pool.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"

namespace engine {

// Under the address sanitizer each object comes from the sanitizer's own heap, on a line as from the pool: its
// quarantine keeps a freed object's memory from being handed out again at once, so a use after free is caught
// however late, and its leak check still sees an object nobody freed. The pool's own tests run there too.
#if defined(__SANITIZE_ADDRESS__)
void* SceneObject::operator new(std::size_t bytes) {
    return ::operator new (bytes, std::align_val_t{SlotPool::kLine});
}

void SceneObject::operator delete(void* object, std::size_t) noexcept {
    ::operator delete (object, std::align_val_t{SlotPool::kLine});
}
#else
namespace {
// Never destroyed: an object may be freed during the tear-down of statics.
SlotPool& ObjectSlots() {
    static auto* pool = new SlotPool(sizeof(SceneObject));
    return *pool;
}
}  // namespace

void* SceneObject::operator new(std::size_t bytes) {
    if (bytes > ObjectSlots().slotBytes())
        throw std::bad_alloc();
    return ObjectSlots().Allocate();
}

void SceneObject::operator delete(void* object, std::size_t) noexcept {
    ObjectSlots().Free(object);
}
#endif

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : transform_(this), world_(&world), scene_(scene), name_(std::move(name)) {
    ++world_->objectCount_;
}

SceneObject::~SceneObject() {
    // Children go first so that their behaviours die before ours, as they were made after.
    ownedChildren_.clear();
    transform_.children_.clear();
    behaviours_.clear();
    --world_->objectCount_;
}

void SceneObject::SetLayer(int layer) {
    layer_ = layer;
    transform_.PlacementMarked();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : ownedChildren_)
        child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActivity(transform_.parent_ == nullptr || transform_.parent_->object_->activeInHierarchy_);
}

void SceneObject::RefreshActivity(bool parentActive) {
    bool now = parentActive && activeSelf_ && !world_->activationSuspended() && !pendingDestroy_;
    if (now == activeInHierarchy_) {
        // Children may still differ when they were built under a suspended activation scope.
        if (now)
            for (auto& child : ownedChildren_)
                child->RefreshActivity(true);
        return;
    }
    activeInHierarchy_ = now;
    for (const auto& b : behaviours_)
        world_->MarkRunning(*b);
    // Indexing, not iterating: a hook may attach another behaviour.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        if (now)
            world_->WakeAndEnable(b);
        else
            world_->DisableIfEnabled(b);
    }
    for (std::size_t i = 0; i < ownedChildren_.size(); ++i)
        ownedChildren_[i]->RefreshActivity(now);
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object_ = this;
    behaviours_.push_back(std::move(behaviour));
    MarkShapeChanged();
    world_->Register(b);
    if (activeInHierarchy_)
        world_->WakeAndEnable(b);
}

void SceneObject::SetSceneRecursively(Scene* scene) {
    scene_ = scene;
    for (auto& child : ownedChildren_)
        child->SetSceneRecursively(scene);
}

void SceneObject::MarkDestroyed() {
    if (pendingDestroy_)
        return;
    pendingDestroy_ = true;
    for (auto& child : ownedChildren_)
        child->MarkDestroyed();
}

}  // namespace engine
