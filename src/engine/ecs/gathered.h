#pragma once
// The entities a collector has gathered since it was last emptied, each once, in the order gathered. Groups add to
// it directly, so gathering an entity is a few inline steps rather than a call through an observer interface.

#include <cstdint>
#include <vector>

#include "engine/ecs/entity_id.h"

namespace engine::ecs {

// Where a collector reports that it has something: a system list marks the owning system as pending.
class PendingSink {
public:
    virtual void MarkPending(std::uint32_t position) = 0;

protected:
    ~PendingSink() = default;
};

class Gathered {
public:
    void Add(EntityId entity) {
        if (entity.index >= mark_.size()) {
            Grow(entity.index);
        } else if (mark_[entity.index] == entity.generation) {
            return;
        }
        mark_[entity.index] = entity.generation;
        collected_.push_back(entity);
        if (collected_.size() == 1 && sink_ != nullptr)
            sink_->MarkPending(position_);
    }

protected:
    std::vector<EntityId> collected_;
    std::vector<std::uint32_t> mark_;  // by entity index: generation of the gathered entity, 0 if none
    PendingSink* sink_ = nullptr;
    std::uint32_t position_ = 0;

private:
    [[gnu::noinline]] void Grow(std::uint32_t index) { mark_.resize(index + 1, 0); }
};

}  // namespace engine::ecs
