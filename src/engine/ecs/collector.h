#pragma once
// A collector gathers the entities on which its triggers fired, from its construction on.
//
// Promise: each entity is kept once, in the order gathered, until Clear(); it is kept when the trigger is cleaned
// up or the entity is destroyed (its handle then reads as empty). A trigger whose matcher is only "any of" several
// components is one trigger per component, so it fires when any of them is added or replaced on an entity that
// already holds another. The first entity gathered after a Clear() wakes the collector's sink.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/ecs/context.h"

namespace engine::ecs {

// Where a collector reports that it has something: a system list marks the owning system as pending.
class PendingSink {
public:
    virtual void MarkPending(std::uint32_t position) = 0;

protected:
    ~PendingSink() = default;
};

class Collector final : public GroupObserver {
public:
    Collector(Context& context, const std::vector<Trigger>& triggers);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    const std::vector<EntityId>& entities() const { return collected_; }
    bool empty() const { return collected_.empty(); }
    void Clear();
    void SetSink(PendingSink* sink, std::uint32_t position);

    void OnGroupEvent(Group& group, EntityId entity, GroupEvent event) override;

private:
    struct Watch {
        Group* group;
        GroupEvent event;
    };
    std::vector<Watch> watches_;
    std::vector<EntityId> collected_;
    std::vector<std::uint32_t> mark_;  // by entity index: generation of the gathered entity, 0 if none
    PendingSink* sink_ = nullptr;
    std::uint32_t position_ = 0;
};

}  // namespace engine::ecs
