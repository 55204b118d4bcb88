#include "engine/core/object.h"

#include <atomic>
#include <memory_resource>

#include "engine/core/object_deaths.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> deaths{0};

// Every object's anchor comes from one pool of same-sized blocks rather than from wherever the heap has room, so
// the anchors lie packed together: a frame dereferences thousands of handles, and scattered anchors made each one
// a load from far memory. The pool is never destroyed, since handles may outlive every other static.
std::pmr::memory_resource& AnchorPool() {
    static auto* pool = new std::pmr::synchronized_pool_resource();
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
