#pragma once
// The entities a collector has gathered since it was last emptied, each once, in the order gathered. Groups add to
// it directly, so gathering an entity is a few inline steps rather than a call through an observer interface.

#include <algorithm>
#include <cstddef>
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
        const std::uint64_t key = Key(entity);
        if (entity.index >= mark_.size()) {
            Grow(entity.index);
        } else if (mark_[entity.index] == key) {
            return;
        }
        mark_[entity.index] = key;
        if (collected_.size() == collected_.capacity())
            GrowCollected();
        collected_.push_back(entity);
        if (collected_.size() == 1 && sink_ != nullptr)
            sink_->MarkPending(position_);
    }

    // The context's reserve of entities, which the lists' growth reads; set when a group first feeds this.
    void ShareRoom(const std::size_t* reserved) { reserved_ = reserved; }
    // Room for entity indices below `room`, and for gathering a first few entities; a gathering that has held
    // more than a few takes room for `room` of them.
    void ReserveIndices(std::size_t room) {
        if (mark_.size() < room)
            mark_.resize(room, 0);
        ReserveCount(collected_, room);
        TellRoom();
    }
    // A list of the owner's that takes what is gathered each pass: told the gathering's room now and whenever it
    // takes more, so that it grows with the gathering, never in a later pass.
    using RoomFollower = void (*)(void* owner, std::size_t room);
    void FollowRoom(RoomFollower follow, void* owner) {
        follow_ = follow;
        followOwner_ = owner;
        TellRoom();
    }

protected:
    // Forgets every entity at once: the marks of this round stop counting.
    void Forget() {
        collected_.clear();
        if (++round_ == 0) {  // after 2^32 rounds: old marks could pass for new ones
            std::fill(mark_.begin(), mark_.end(), 0);
            round_ = 1;
        }
    }

    std::vector<EntityId> collected_;
    PendingSink* sink_ = nullptr;
    std::uint32_t position_ = 0;

private:
    // A mark names the entity's generation and the round it was gathered in; 0 is no mark, as rounds start at 1.
    std::uint64_t Key(EntityId entity) const { return (std::uint64_t{round_} << 32) | entity.generation; }
    [[gnu::noinline]] void Grow(std::uint32_t index) { mark_.resize(IndexRoom(index, *reserved_), 0); }
    [[gnu::noinline]] void GrowCollected() {
        collected_.reserve(CountRoom(collected_.size(), *reserved_));
        TellRoom();
    }
    void TellRoom() const {
        if (follow_ != nullptr)
            follow_(followOwner_, collected_.capacity());
    }

    std::vector<std::uint64_t> mark_;  // by entity index
    std::uint32_t round_ = 1;
    static constexpr std::size_t kNoReserve = 0;
    const std::size_t* reserved_ = &kNoReserve;
    RoomFollower follow_ = nullptr;
    void* followOwner_ = nullptr;
};

}  // namespace engine::ecs
