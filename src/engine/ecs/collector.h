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

class Collector final : private Gathered {
public:
    Collector(Context& context, const std::vector<Trigger>& triggers);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    const std::vector<EntityId>& entities() const { return collected_; }
    bool empty() const { return collected_.empty(); }
    void Clear();
    // Hands each gathered entity to `take`, in the order gathered, then empties the collector. When `take`
    // throws, the collector is left as it was.
    template <class Take>
    void Drain(Take&& take) {
        for (std::size_t i = 0; i < collected_.size(); ++i)
            take(collected_[i]);
        Forget();
    }
    void SetSink(PendingSink* sink, std::uint32_t position);
    using Gathered::FollowRoom;

private:
    struct Watch {
        Group* group;
        GroupEvent event;
    };
    std::vector<Watch> watches_;
};

}  // namespace engine::ecs
