#pragma once
// A context owns entities of one kind and the components they hold, one slot per component kind.
//
// Promise: an entity is a small value (index and generation). A handle to a destroyed entity stays safe for ever:
// Has() reads false, clearing a flag and destroying do nothing, any other read or write raises a typed error.
// Presence is a bit set; records live in per-slot pools and are reused, so a warm context allocates nothing. A
// replace of a held record writes it in place.
// Adding, replacing and removing tell the groups that name the slot at once; Replace tells "removed" then
// "added" even for an equal value, and a flag set to its own value tells nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ecs/entity_id.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

// What the runtime knows of one slot's component kind.
struct SlotInfo {
    const char* name;           // the component name, as matchers and errors print it
    const char* fullClassName;  // the name saved records use
    bool isFlag;                // flags have no record
    void* (*create)();          // a fresh record, default values
    void (*destroy)(void* record);
};

struct ContextInfo {
    const char* name;
    const SlotInfo* slots;
    int slotCount;
};

// Hears every destruction of the context's entities, after the entity's components are gone; the id is dead by
// then. Views bound to entities use it to tear their scene object down with the entity.
class DestroyObserver {
public:
    virtual void OnEntityDestroyed(EntityId entity) = 0;

protected:
    ~DestroyObserver() = default;
};

// Keys of a primary index, read from the record that a change concerns.
using IndexKeyFn = std::int64_t (*)(const void* record);

class Context {
public:
    explicit Context(const ContextInfo& info);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    const ContextInfo& info() const { return info_; }
    const char* name() const { return info_.name; }
    int slotCount() const { return info_.slotCount; }
    // -1 when no slot has that full class name; names compare exactly.
    int FindSlotByFullClassName(std::string_view fullClassName) const;

    EntityId CreateEntity();
    // Removes every component (groups hear each removal), then frees the index. Dead handles are ignored.
    void DestroyEntity(EntityId entity);
    void DestroyAllEntities();
    bool IsAlive(EntityId entity) const {
        return entity.index < generations_.size() && generations_[entity.index] == entity.generation && !entity.null();
    }
    std::size_t entityCount() const { return liveCount_; }
    // Counts every entity made or destroyed and every component added, replaced or removed: a rule that leaves it
    // where it was changed nothing here.
    std::uint64_t changes() const { return changes_; }
    // Counts up from 0 for every entity the context makes; not reused.
    std::uint64_t CreationIndex(EntityId entity) const;
    // Every live entity, in creation order (not address or index order), for dumps and state checks.
    void LiveEntities(std::vector<EntityId>& out) const;

    // Read from the slot's own list, which lies close for every holder, rather than from the entity's bit row.
    bool Has(EntityId entity, int slot) const {
        const std::vector<void*>& held = records_[slot].byEntity;
        return IsAlive(entity) && entity.index < held.size() && held[entity.index] != nullptr;
    }
    const void* Get(EntityId entity, int slot) const {
        if (!Has(entity, slot))
            ThrowMissing(entity, slot, "read");
        return records_[slot].byEntity[entity.index];
    }
    const std::uint64_t* Bits(EntityId entity) const { return &bits_[entity.index * words_]; }
    // A live entity that holds no component at all.
    bool IsEmpty(EntityId entity) const {
        if (!IsAlive(entity))
            return false;
        return NextUsedWord(entity.index, 0) == words_;
    }

    // Makes records of the slot until `count` exist, held or pooled, so that that many entities can take it without
    // allocating (the components a unit takes in battle, made when the unit is). Records are never freed before the
    // context is, so this bounds what a later peak allocates, not what is kept.
    void ReserveRecords(SlotMatcher slot, std::size_t count);
    // Takes room for `count` entities at once (rounded up as IndexRoom rounds): the context's own lists, and every
    // list kept by entity index or holding entities (groups, collectors, each slot's records) grows to at least that
    // when it grows at all; the lists of groups, collectors and slots already in use grow now. A stage reserves what
    // it will hold when it is made, so that its steady frames grow none; past the reserve, the context takes the next
    // power of two of room when an entity first needs a new index.
    void ReserveEntities(std::size_t count);
    std::size_t reservedEntities() const { return reservedEntities_; }
    // Makes records of the slot until at least `spare` wait in its pool, beside those held now.
    void ReserveSpareRecords(SlotMatcher slot, std::size_t spare);
    // The same for every slot with a record that the entity holds: room for `spare` more entities like it.
    void ReserveSpareRecordsOf(EntityId entity, std::size_t spare);

    // Writing a data component is three steps so generated code can fill a pooled record in place:
    // Acquire a record, assign every field, then Commit it (or Release it when filling failed).
    void* Acquire(EntityId entity, int slot) {
        std::vector<void*>& pool = records_[slot].pool;
        if (!IsAlive(entity) || pool.empty())
            return AcquireSlow(entity, slot);
        void* record = pool.back();
        pool.pop_back();
        return record;
    }
    void Release(int slot, void* record);
    // A replace may write the held record in place: this is it, or null where the full path is needed (a dead
    // entity, a slot it does not hold, or a slot with an entity index, whose upkeep needs the old key).
    void* HeldForReplace(EntityId entity, int slot) {
        SlotRecords& rec = records_[slot];
        return rec.index < 0 && Has(entity, slot) ? rec.byEntity[entity.index] : nullptr;
    }
    // After the record from HeldForReplace was written: the groups hear it as they hear any replace.
    void CommitReplaceInPlace(EntityId entity, int slot) { TellReplaced(entity, records_[slot]); }
    void CommitAdd(EntityId entity, int slot, void* record) {
        // The common case inline: a live entity gains a slot it has room for and no entity index watches.
        SlotRecords& rec = records_[slot];
        if (rec.index >= 0 || !IsAlive(entity) || entity.index >= rec.byEntity.size() ||
            rec.byEntity[entity.index] != nullptr) {
            CommitAddSlow(entity, slot, record);
            return;
        }
        rec.byEntity[entity.index] = record;
        SetBit(entity, slot, true);
        Regroup(entity, slot);
    }
    void CommitReplace(EntityId entity, int slot, void* record) {
        // The common case inline: a live holder, no entity index on the slot.
        SlotRecords& rec = records_[slot];
        if (rec.index >= 0 || !Has(entity, slot)) {
            CommitReplaceSlow(entity, slot, record);
            return;
        }
        void* old = rec.byEntity[entity.index];
        rec.byEntity[entity.index] = record;
        TellReplaced(entity, rec);
        rec.pool.push_back(old);
    }
    void Remove(EntityId entity, int slot);
    void SetFlag(EntityId entity, int slot, bool value) {
        // The common case inline: a live entity gains a flag it has room for.
        SlotRecords& rec = records_[slot];
        if (value && IsAlive(entity) && entity.index < rec.byEntity.size() && rec.byEntity[entity.index] == nullptr) {
            rec.byEntity[entity.index] = &flagHeld_;
            SetBit(entity, slot, true);
            Regroup(entity, slot);
            return;
        }
        SetFlagSlow(entity, slot, value);
    }

    // Groups are made once per distinct matcher and live as long as the context; finding one is a hashed look-up,
    // and the group of one slot is held by the slot.
    Group& GetGroup(const Matcher& matcher);
    Group& GetGroup(SlotMatcher slot) { return SlotGroup(slot.slot); }
    Group& SlotGroup(int slot) {
        Group* single = records_[slot].single;
        return single != nullptr ? *single : MakeSlotGroup(slot);
    }
    // The only entity holding the slot, the null entity if none; more than one raises UniqueComponentError.
    EntityId SingleEntity(int slot);

    void AddPrimaryIndex(std::string name, int slot, IndexKeyFn key);
    // The entity holding the key, or the null entity.
    EntityId FindInIndex(std::string_view name, std::int64_t key) const;
    bool HasIndex(std::string_view name) const;

    void AddDestroyObserver(DestroyObserver* observer) { destroyObservers_.push_back(observer); }
    void RemoveDestroyObserver(DestroyObserver* observer);

    std::string Describe(EntityId entity) const;
    [[noreturn]] void ThrowMissing(EntityId entity, int slot, const char* what) const;

private:
    struct SlotRecords {
        // By entity index: the record, a stand-in for a flag, null where the slot is not held.
        std::vector<void*> byEntity;
        std::vector<void*> pool;     // released records for reuse
        std::size_t made = 0;        // records made so far, held or pooled
        std::vector<Group*> groups;  // groups whose matcher names this slot
        Group* single = nullptr;
        int index = -1;       // primary index on this slot, into indices_
        bool isFlag = false;  // the kind's own, kept here beside what a removal reads anyway
    };
    struct PrimaryIndex {
        using Map = std::unordered_map<std::int64_t, EntityId>;
        std::string name;
        int slot;
        IndexKeyFn key;
        Map entities;
        // Entries taken out of the map keep their memory here for the next key, so that entities made and
        // destroyed again and again (shots, hits) take none for their keys.
        std::vector<Map::node_type> spare;

        void Put(std::int64_t at, EntityId entity) {
            if (auto found = entities.find(at); found != entities.end()) {
                found->second = entity;
                return;
            }
            if (spare.empty()) {
                entities.emplace(at, entity);
                return;
            }
            Map::node_type entry = std::move(spare.back());
            spare.pop_back();
            entry.key() = at;
            entry.mapped() = entity;
            entities.insert(std::move(entry));
        }
        void Drop(std::int64_t at) {
            if (Map::node_type entry = entities.extract(at))
                spare.push_back(std::move(entry));
        }
    };

    void RequireAlive(EntityId entity, int slot, const char* what) const {
        if (!IsAlive(entity))
            ThrowDead(entity, slot, what);
    }
    [[noreturn]] void ThrowDead(EntityId entity, int slot, const char* what) const;
    void* AcquireSlow(EntityId entity, int slot);
    void CommitAddSlow(EntityId entity, int slot, void* record);
    void CommitReplaceSlow(EntityId entity, int slot, void* record);
    void SetFlagSlow(EntityId entity, int slot, bool value);
    // A flag has no record; the slot's list points here where it is held.
    static inline char flagHeld_ = 0;
    // Tells the groups that hold the entity and name the slot that its record was replaced: "removed" (to those
    // whose observers want it), then "added". Observers may replace it again meanwhile; where the caller swapped
    // in a pooled record, only the record displaced first goes back to the pool, by the caller.
    void TellReplaced(EntityId entity, SlotRecords& rec) {
        ++changes_;
        // Index loop: an observer may create a group that names this slot.
        for (std::size_t i = 0; i < rec.groups.size(); ++i) {
            Group* group = rec.groups[i];
            // A one-slot group holds whoever holds the slot, and a held slot has a record here.
            if (group->single() ? rec.byEntity[entity.index] == nullptr : !group->ContainsLive(entity))
                continue;
            if (group->WantsRemoved()) {
                group->Notify(entity, GroupEvent::Removed);
                if (!group->Contains(entity))  // an observer may have taken it out, or destroyed it
                    continue;
            }
            group->Notify(entity, GroupEvent::Added);
        }
    }
    void SetBit(EntityId entity, int slot, bool value) {
        std::uint64_t& word = bits_[entity.index * words_ + static_cast<std::size_t>(slot >> 6)];
        const std::uint64_t mask = std::uint64_t{1} << (slot & 63);
        if (((word & mask) != 0) == value)
            return;
        word ^= mask;
        const std::size_t w = static_cast<std::size_t>(slot >> 6);
        std::uint64_t& used = used_[entity.index * usedWords_ + (w >> 6)];
        const std::uint64_t usedMask = std::uint64_t{1} << (w & 63);
        used = word != 0 ? used | usedMask : used & ~usedMask;
    }
    // The first word at or after `from` of the entity's presence bits that holds a bit, or words_.
    std::size_t NextUsedWord(std::uint32_t index, std::size_t from) const;
    // Brings the groups that name the slot up to date after the entity gained or lost it; most slots have none.
    void Regroup(EntityId entity, int slot) {
        ++changes_;
        if (!records_[slot].groups.empty())
            RegroupNamed(entity, slot);
    }
    void RegroupNamed(EntityId entity, int slot);
    // The entity is alive and holds the slot.
    void RemoveHeld(EntityId entity, int slot) {
        SlotRecords& rec = records_[slot];
        if (rec.index >= 0 || !rec.groups.empty()) {
            RemoveHeldTold(entity, slot);
            return;
        }
        // The common case inline: no group and no index hears it, so nothing else runs meanwhile.
        ++changes_;
        SetBit(entity, slot, false);
        void*& held = rec.byEntity[entity.index];
        if (!rec.isFlag)
            rec.pool.push_back(held);
        held = nullptr;
    }
    void RemoveHeldTold(EntityId entity, int slot);  // where a group or an index hears it
    void CheckIndex(EntityId entity, int slot, const void* record) const;
    Group& MakeSlotGroup(int slot);

    ContextInfo info_;
    std::size_t words_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint64_t> creation_;
    std::vector<std::uint64_t> bits_;
    // By entity index, usedWords_ words: a bit for each word of its presence bits that holds any, so that a
    // destruction reads only the words the entity uses.
    std::size_t usedWords_;
    std::vector<std::uint64_t> used_;
    std::vector<std::uint32_t> free_;
    std::size_t liveCount_ = 0;
    std::uint64_t nextCreation_ = 0;
    std::uint64_t changes_ = 0;
    std::vector<SlotRecords> records_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::unordered_multimap<std::size_t, Group*> groupsByHash_;
    std::vector<PrimaryIndex> indices_;
    std::vector<DestroyObserver*> destroyObservers_;
    int tellingDestroy_ = 0;
    std::size_t reservedEntities_ = 0;
};

}  // namespace engine::ecs
