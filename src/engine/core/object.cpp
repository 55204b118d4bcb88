#include "engine/core/object.h"

#include <atomic>

namespace engine {

ObjectId NextObjectId() {
    static std::atomic<ObjectId> next{1};
    ObjectId id = next.fetch_add(1, std::memory_order_relaxed);
    if (id == -1 || id == 0)
        id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

Object::Object() : id_(NextObjectId()), anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}

Object::~Object() {
    anchor_->object = nullptr;
}

}  // namespace engine
