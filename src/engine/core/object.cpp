#include "engine/core/object.h"

#include <atomic>
#include <memory_resource>
#include <mutex>

#include "engine/core/object_deaths.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> deaths{0};

// Every object's anchor comes from one pool of same-sized blocks rather than from wherever the heap has room, so
// the anchors lie packed together: a frame dereferences thousands of handles, and scattered anchors made each one
// a load from far memory. The pool is never destroyed, since handles may outlive every other static.
// One lock over a plain pool: the library's synchronised pool keeps one pool per thread in thread-specific storage,
// which the leak checker's scan at exit trips over.
class LockedPool final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        std::lock_guard lock(mutex_);
        return pool_.allocate(bytes, alignment);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        std::lock_guard lock(mutex_);
        pool_.deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::mutex mutex_;
    std::pmr::unsynchronized_pool_resource pool_;
};

std::pmr::memory_resource& AnchorPool() {
    static auto* pool = new LockedPool();
    return *pool;
}
}  // namespace

std::uint64_t ObjectDeaths() {
    return deaths.load(std::memory_order_relaxed);
}

ObjectId NextObjectId() {
    static std::atomic<ObjectId> next{1};
    ObjectId id = next.fetch_add(1, std::memory_order_relaxed);
    if (id == -1 || id == 0)
        id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

Object::Object()
    : id_(NextObjectId()),
      anchor_(std::allocate_shared<detail::Anchor>(std::pmr::polymorphic_allocator<detail::Anchor>(&AnchorPool()),
                                                   detail::Anchor{this})) {}

Object::~Object() {
    anchor_->object = nullptr;
    deaths.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
