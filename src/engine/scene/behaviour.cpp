#include "engine/scene/behaviour.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

#include "engine/core/slot_pool.h"
#include "engine/scene/coroutine_scheduler.h"
#include "engine/scene/world.h"

namespace engine {

// Under the address sanitizer each behaviour comes from the sanitizer's own heap, on a line as from a pool, so that
// its quarantine and its leak check still see every behaviour (as for the scene objects).
#if defined(__SANITIZE_ADDRESS__)
void* Behaviour::operator new(std::size_t bytes) {
    return ::operator new (bytes, std::align_val_t{SlotPool::kLine});
}

void Behaviour::operator delete(void* behaviour, std::size_t) noexcept {
    ::operator delete (behaviour, std::align_val_t{SlotPool::kLine});
}
#else
namespace {
// Larger behaviours are few (a stage's managers and screens) and would each hold a block of 64 slots for one.
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kSizeStep = alignof(void*);  // the size of a class with a vtable steps by a pointer

// One pool for each size up to the largest pooled, made on first use. Never destroyed: a behaviour may be freed
// during the tear-down of statics.
class BehaviourSlots {
public:
    SlotPool& For(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        std::unique_ptr<SlotPool>& pool = pools_[(bytes + kSizeStep - 1) / kSizeStep];
        if (pool == nullptr)
            pool = std::make_unique<SlotPool>(bytes);
        return *pool;
    }

private:
    std::mutex mutex_;
    std::array<std::unique_ptr<SlotPool>, kLargestPooled / kSizeStep + 1> pools_;
};

BehaviourSlots& Slots() {
    static auto* slots = new BehaviourSlots;
    return *slots;
}
}  // namespace

void* Behaviour::operator new(std::size_t bytes) {
    if (bytes > kLargestPooled)
        return ::operator new (bytes, std::align_val_t{SlotPool::kLine});
    return Slots().For(bytes).Allocate();
}

// A behaviour's destructor is virtual, so `bytes` is the size of the kind that was made, which names its pool.
void Behaviour::operator delete(void* behaviour, std::size_t bytes) noexcept {
    if (bytes > kLargestPooled)
        ::operator delete (behaviour, std::align_val_t{SlotPool::kLine});
    else
        Slots().For(bytes).Free(behaviour);
}
#endif

Behaviour::~Behaviour() {
    if (object_ != nullptr) {
        object_->world().coroutines_->StopAll(*this);
        object_->world().Unregister(*this);
    }
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    if (object_ == nullptr)
        throw std::logic_error("a coroutine needs a behaviour attached to an object");
    return world().coroutines_->Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (object_ != nullptr)
        world().coroutines_->Stop(id);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_ == nullptr)
        return;
    world().MarkRunning(*this);
    if (!object_->activeInHierarchy())
        return;
    if (enabled)
        world().WakeAndEnable(*this);
    else
        world().DisableIfEnabled(*this);
}

void Behaviour::DestroySelf() {
    world().Destroy(*this);
}

}  // namespace engine
