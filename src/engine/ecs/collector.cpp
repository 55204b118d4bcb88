#include "engine/ecs/collector.h"

namespace engine::ecs {

Collector::Collector(Context& context, const std::vector<Trigger>& triggers) {
    for (const Trigger& trigger : triggers) {
        const Matcher& m = trigger.matcher;
        if (m.allOf().empty() && m.anyOf().size() > 1) {
            // "Any of A, B added" means a change of A or of B, not the entity's first entry into the union.
            for (int slot : m.anyOf()) {
                Matcher single(SlotMatcher{slot});
                if (!m.noneOf().empty())
                    for (int none : m.noneOf())
                        single = single.NoneOf({SlotMatcher{none}});
                watches_.push_back({&context.GetGroup(single), trigger.event});
            }
        } else {
            watches_.push_back({&context.GetGroup(m), trigger.event});
        }
    }
    // One registration a group, asking for the union of the events wanted from it.
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        bool seen = false, added = false, removed = false;
        for (std::size_t j = 0; j < watches_.size(); ++j) {
            if (watches_[j].group != watches_[i].group)
                continue;
            seen = seen || j < i;
            added = added || watches_[j].event != GroupEvent::Removed;
            removed = removed || watches_[j].event != GroupEvent::Added;
        }
        if (!seen)
            watches_[i].group->AddObserver(static_cast<Gathered*>(this), added, removed);
    }
}

Collector::~Collector() {
    for (const Watch& watch : watches_)
        watch.group->RemoveObserver(static_cast<Gathered*>(this));
}

void Collector::SetSink(PendingSink* sink, std::uint32_t position) {
    sink_ = sink;
    position_ = position;
    if (sink_ != nullptr && !collected_.empty())
        sink_->MarkPending(position_);
}

void Collector::Clear() {
    Forget();
}

}  // namespace engine::ecs
