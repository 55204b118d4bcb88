/*
 * Keeps matching entities in a list ordered by entry, with a table from entity index to place in
 * that list, and passes changes on to observers. Erase in the header leaves a null entry, so
 * readers here skip nulls and Compact squeezes them out later. Insert comes to InsertGrowing only
 * when the table or the list lacks room. Notify handles the simplest one-observer cases itself and
 * hands the rest to NotifyObservers, which also sweeps out detached entries.
 */
#include "engine/ecs/group.h"

#include <algorithm>

namespace engine::ecs {

EntityId Group::First() const {
    for (const EntityId& member : members_)
        if (!member.null())
            return member;
    return {};
}

void Group::Snapshot(std::vector<EntityId>& out) const {
    out.clear();
    for (const EntityId& member : members_)
        if (!member.null())
            out.push_back(member);
}

void Group::ReserveIndices(std::size_t room) {
    if (position_.size() < room)
        position_.resize(room, kNone);
    ReserveCount(members_, room);
    for (const Observer& o : observers_)
        if (o.gathered != nullptr)
            o.gathered->ReserveIndices(room);
}

void Group::Attach(Observer observer) {
    observers_.push_back(observer);
    removedObservers_ += observer.removed ? 1 : 0;
    FindSoleAddedGathering();
}

void Group::FindSoleAddedGathering() {
    const bool sole =
        observers_.size() == 1 && observers_[0].gathered != nullptr && observers_[0].added && !observers_[0].removed;
    soleAddedGathering_ = sole ? observers_[0].gathered : nullptr;
}

void Group::Detach(GroupObserver* observer, Gathered* gathered) {
    for (Observer& o : observers_)
        if (o.observer == observer && o.gathered == gathered) {
            removedObservers_ -= o.removed ? 1 : 0;
            // Removal during a notification must not shift the list being walked.
            o.observer = nullptr;
            o.gathered = nullptr;
            detached_ = true;
            soleAddedGathering_ = nullptr;  // found again once the list is swept
        }
    // Inside a notification the sweep waits until the outermost NotifyObservers has finished its
    // walk.
    if (notifying_ == 0)
        NotifyObservers({}, GroupEvent::Added);  // sweeps only: the null entity is never delivered
}

void Group::InsertGrowing(EntityId entity) {
    if (entity.index >= position_.size())
        position_.resize(IndexRoom(entity.index, *reserved_), kNone);
    // With 8 places full and 5 members live, compacting leaves 5 entries and the newcomer takes
    // place 5 without an allocation.
    if (members_.size() == members_.capacity() && live_ < members_.size())
        Compact();  // reuse the room of erased members before growing
    if (members_.size() == members_.capacity())
        members_.reserve(CountRoom(members_.size(), *reserved_));
    position_[entity.index] = static_cast<std::uint32_t>(members_.size());
    members_.push_back(entity);
    ++live_;
}

// Moves members forward in place: out never passes the entry being read, so nothing unread is
// overwritten and the order of entry holds. [A, null, B] becomes [A, B], and B's place goes from 2
// to 1.
void Group::Compact() {
    std::size_t out = 0;
    for (const EntityId& member : members_) {
        if (member.null())
            continue;
        position_[member.index] = static_cast<std::uint32_t>(out);
        members_[out++] = member;
    }
    members_.resize(out);
}

void Group::NotifyObservers(EntityId entity, GroupEvent event) {
    // Index loop: observers may attach to this group while they are told; detached ones are swept at the end.
    if (!entity.null()) {
        ++notifying_;
        const bool added = event == GroupEvent::Added;
        for (std::size_t i = 0; i < observers_.size(); ++i) {
            // A copy, since an observer that attaches another during its call may reallocate the
            // list. The size is read again at each step, so the newcomer hears this event too if
            // it asks for it.
            const Observer o = observers_[i];
            if (!(added ? o.added : o.removed))
                continue;
            if (o.gathered != nullptr)
                o.gathered->Add(entity);
            else if (o.observer != nullptr)
                o.observer->OnGroupEvent(*this, entity, event);
        }
        --notifying_;
    }
    if (notifying_ == 0 && detached_) {
        observers_.erase(
            std::remove_if(observers_.begin(), observers_.end(),
                           [](const Observer& o) { return o.observer == nullptr && o.gathered == nullptr; }),
            observers_.end());
        detached_ = false;
        FindSoleAddedGathering();
    }
}

}  // namespace engine::ecs
