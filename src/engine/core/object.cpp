#include "engine/core/object.h"

#include <atomic>

#include "engine/core/object_deaths.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> deaths{0};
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

Object::Object() : id_(NextObjectId()), anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}

Object::~Object() {
    anchor_->object = nullptr;
    deaths.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
