#pragma once
// A group is the live set of a context's entities that match one matcher.
//
// Promise: members keep the order in which they entered, also across a replace. Observers hear "removed" then
// "added" when a slot the matcher names is replaced on a member, even for an equal value. Snapshot() copies the
// members into a caller's buffer, so walking it is safe while the group changes and allocates nothing once warm.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ecs/entity_id.h"
#include "engine/ecs/gathered.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

class Group;

class GroupObserver {
public:
    virtual void OnGroupEvent(Group& group, EntityId entity, GroupEvent event) = 0;

protected:
    ~GroupObserver() = default;
};

class Group {
public:
    // `reserved` is the owning context's reserve of entities, which the group's lists grow to at least.
    explicit Group(Matcher matcher, const std::size_t* reserved = &kNoReserve)
        : matcher_(std::move(matcher)),
          single_(matcher_.allOf().size() == 1 && matcher_.anyOf().empty() && matcher_.noneOf().empty()),
          reserved_(reserved) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const Matcher& matcher() const { return matcher_; }
    // True for the matcher of one slot, whose membership is that slot's presence bit.
    bool single() const { return single_; }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    bool Contains(EntityId entity) const {
        return entity.index < position_.size() && position_[entity.index] != kNone &&
               members_[position_[entity.index]] == entity;
    }
    // For an entity known to be alive: a live entity's index is in the group only as itself.
    bool ContainsLive(EntityId entity) const {
        return entity.index < position_.size() && position_[entity.index] != kNone;
    }
    bool WantsRemoved() const { return removedObservers_ > 0; }
    // The only member, or the null entity; more than one member is reported by the caller's context.
    EntityId First() const;
    void Snapshot(std::vector<EntityId>& out) const;
    // Room for entity indices below `room` here and in the gatherings this group feeds.
    void ReserveIndices(std::size_t room);

    // An observer hears only the events it asks for; a collector's gathering takes the members they concern.
    void AddObserver(GroupObserver* observer, bool added, bool removed) { Attach({observer, nullptr, added, removed}); }
    void AddObserver(Gathered* gathered, bool added, bool removed) {
        gathered->ShareRoom(reserved_);
        Attach({nullptr, gathered, added, removed});
    }
    void RemoveObserver(GroupObserver* observer) { Detach(observer, nullptr); }
    void RemoveObserver(Gathered* gathered) { Detach(nullptr, gathered); }

    // The only observer, when it is a collector's gathering that wants additions alone; null otherwise. The context
    // hands such a gathering its additions directly.
    Gathered* soleAddedGathering() const { return soleAddedGathering_; }

    // Driven by the owning context.
    void Insert(EntityId entity) {
        // The common case inline: the entity's index has its place already and the list has room.
        if (entity.index < position_.size() && members_.size() < members_.capacity()) {
            position_[entity.index] = static_cast<std::uint32_t>(members_.size());
            members_.push_back(entity);
            ++live_;
            return;
        }
        InsertGrowing(entity);
    }
    void Erase(EntityId entity) {
        std::uint32_t& place = position_[entity.index];
        members_[place] = EntityId{};
        place = kNone;
        --live_;
        if (live_ == 0)
            members_.clear();  // every place is already free: nothing to move
        else if (members_.size() > 32 && live_ * 2 < members_.size())
            Compact();
    }
    void Notify(EntityId entity, GroupEvent event) {
        if (soleAddedGathering_ != nullptr) {
            // The commonest case, one collector that gathers additions: nothing of the observer list is read.
            if (event == GroupEvent::Added)
                soleAddedGathering_->Add(entity);
            return;
        }
        if (observers_.size() == 1 && notifying_ == 0) {
            // The common case of one collector: no walk, and nothing after the call touches the list.
            const Observer& o = observers_[0];
            if (!(event == GroupEvent::Added ? o.added : o.removed))
                return;
            if (Gathered* gathered = o.gathered) {
                gathered->Add(entity);
                return;
            }
            if (GroupObserver* observer = o.observer)
                observer->OnGroupEvent(*this, entity, event);
            return;
        }
        if (!observers_.empty())
            NotifyObservers(entity, event);
    }

private:
    struct Observer {
        GroupObserver* observer;  // one of the two is set; both are null once detached
        Gathered* gathered;
        bool added;
        bool removed;
    };
    void InsertGrowing(EntityId entity);
    void Attach(Observer observer);
    void Detach(GroupObserver* observer, Gathered* gathered);
    void Compact();
    void NotifyObservers(EntityId entity, GroupEvent event);
    // Finds the sole observer again after the list changed.
    void FindSoleAddedGathering();

    Matcher matcher_;
    bool single_;
    std::vector<EntityId> members_;        // in order of entry; erased members leave a null entry
    std::vector<std::uint32_t> position_;  // by entity index: place in members_, or kNone
    std::size_t live_ = 0;
    std::vector<Observer> observers_;
    int notifying_ = 0;
    bool detached_ = false;
    int removedObservers_ = 0;
    // The only observer, when it is a gathering that wants additions alone; null otherwise.
    Gathered* soleAddedGathering_ = nullptr;
    static constexpr std::size_t kNoReserve = 0;
    const std::size_t* reserved_;
    static constexpr std::uint32_t kNone = 0xffffffffu;
};

}  // namespace engine::ecs
