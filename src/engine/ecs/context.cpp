#include "engine/ecs/context.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "engine/ecs/errors.h"

namespace engine::ecs {

Context::Context(const ContextInfo& info)
    : info_(info),
      words_(info.slotCount == 0 ? 1 : (static_cast<std::size_t>(info.slotCount) + 63) / 64),
      usedWords_((words_ + 63) / 64),
      records_(static_cast<std::size_t>(info.slotCount)) {
    for (int slot = 0; slot < info.slotCount; ++slot)
        records_[slot].isFlag = info.slots[slot].isFlag;
}

Context::~Context() {
    for (int slot = 0; slot < info_.slotCount; ++slot) {
        const SlotInfo& kind = info_.slots[slot];
        if (kind.isFlag)
            continue;
        SlotRecords& rec = records_[slot];
        for (void* record : rec.pool)
            kind.destroy(record);
        for (std::size_t i = 0; i < generations_.size(); ++i) {
            EntityId id{static_cast<std::uint32_t>(i), generations_[i]};
            if (Has(id, slot))
                kind.destroy(rec.byEntity[i]);
        }
    }
}

int Context::FindSlotByFullClassName(std::string_view fullClassName) const {
    for (int slot = 0; slot < info_.slotCount; ++slot)
        if (fullClassName == info_.slots[slot].fullClassName)
            return slot;
    return -1;
}

EntityId Context::CreateEntity() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        ++generations_[index];  // leaves the generation a destroyed handle still carries
    } else {
        index = static_cast<std::uint32_t>(generations_.size());
        // A new index past the room taken: the context takes the next power of two at once, for every list it keeps.
        if (index >= reservedEntities_)
            ReserveEntities(std::size_t{index} + 1);
        generations_.push_back(1);
        creation_.push_back(0);
        used_.resize(used_.size() + usedWords_, 0);
        bits_.resize(bits_.size() + words_, 0);
    }
    creation_[index] = nextCreation_++;
    ++liveCount_;
    ++changes_;
    return {index, generations_[index]};
}

std::uint64_t Context::CreationIndex(EntityId entity) const {
    RequireAlive(entity, -1, "read the creation index of");
    return creation_[entity.index];
}

void Context::LiveEntities(std::vector<EntityId>& out) const {
    out.clear();
    for (std::uint32_t index = 0; index < generations_.size(); ++index)
        if (IsAlive(EntityId{index, generations_[index]}))
            out.push_back(EntityId{index, generations_[index]});
    std::sort(out.begin(), out.end(),
              [this](EntityId a, EntityId b) { return creation_[a.index] < creation_[b.index]; });
}

void Context::DestroyEntity(EntityId entity) {
    if (!IsAlive(entity))
        return;
    // Removing may make observers add components to the dying entity; sweep until it holds nothing. Each sweep
    // goes up the words in use, read afresh as it moves on, so a word an observer fills ahead is met in the same
    // sweep and one behind it in the next.
    const std::size_t base = entity.index * words_;
    for (std::size_t first = NextUsedWord(entity.index, 0); first < words_; first = NextUsedWord(entity.index, 0)) {
        for (std::size_t w = first; w < words_; w = NextUsedWord(entity.index, w + 1)) {
            std::uint64_t word = bits_[base + w];
            while (word != 0) {
                const int slot = static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
                word &= word - 1;
                // An observer of an earlier removal may have taken it already, or destroyed the entity itself,
                // in which case that destruction has done all of this.
                if (!IsAlive(entity))
                    return;
                if ((bits_[base + w] >> (slot & 63)) & 1u)
                    RemoveHeld(entity, slot);
            }
        }
    }
    if (!IsAlive(entity))
        return;
    ++generations_[entity.index];  // every handle to it is dead from here on
    free_.push_back(entity.index);
    --liveCount_;
    ++changes_;
    // Index loop: an observer may destroy other entities, or stop observing, while it is told.
    ++tellingDestroy_;
    for (std::size_t i = 0; i < destroyObservers_.size(); ++i)
        if (destroyObservers_[i] != nullptr)
            destroyObservers_[i]->OnEntityDestroyed(entity);
    --tellingDestroy_;
}

void Context::RemoveDestroyObserver(DestroyObserver* observer) {
    std::replace(destroyObservers_.begin(), destroyObservers_.end(), observer, static_cast<DestroyObserver*>(nullptr));
    if (tellingDestroy_ == 0)
        destroyObservers_.erase(std::remove(destroyObservers_.begin(), destroyObservers_.end(), nullptr),
                                destroyObservers_.end());
}

void Context::DestroyAllEntities() {
    // A freed index keeps its generation until it is reused, so it would pass for alive: skip the free ones. The
    // generations are read before the sweep, so an entity that an observer destroys on the way is not met again.
    const std::vector<std::uint32_t> generations = generations_;
    std::vector<bool> isFree(generations.size(), false);
    for (std::uint32_t index : free_)
        isFree[index] = true;
    for (std::size_t i = 0; i < generations.size(); ++i)
        if (!isFree[i])
            DestroyEntity({static_cast<std::uint32_t>(i), generations[i]});
}

std::string Context::Describe(EntityId entity) const {
    return fmt::format("entity {}.{} of the {} context", entity.index, entity.generation, info_.name);
}

void Context::ThrowMissing(EntityId entity, int slot, const char* what) const {
    if (!IsAlive(entity))
        throw DeadEntityError(
            fmt::format("cannot {} {}: {} is destroyed", what, info_.slots[slot].name, Describe(entity)));
    throw MissingComponentError(
        fmt::format("cannot {} {}: {} does not have it", what, info_.slots[slot].name, Describe(entity)));
}

void Context::ThrowDead(EntityId entity, int slot, const char* what) const {
    throw DeadEntityError(
        fmt::format("cannot {} {}: {} is destroyed", what, slot < 0 ? "it" : info_.slots[slot].name, Describe(entity)));
}

void* Context::AcquireSlow(EntityId entity, int slot) {
    RequireAlive(entity, slot, "write");
    SlotRecords& rec = records_[slot];
    const SlotInfo& kind = info_.slots[slot];
    // A slot at a new peak of records makes as many again (up to 64) for the pool, so that a count that creeps up
    // over a battle makes new records a few times rather than at every step; the pool has room for every record
    // made, so releasing one never grows it.
    const std::size_t extra = std::min<std::size_t>(rec.made, 64);
    rec.pool.reserve(rec.made + 1 + extra);
    for (std::size_t i = 0; i < extra; ++i)
        rec.pool.push_back(kind.create());
    rec.made += 1 + extra;
    return kind.create();
}

void Context::ReserveEntities(std::size_t count) {
    if (count == 0 || count <= reservedEntities_)
        return;
    reservedEntities_ = IndexRoom(static_cast<std::uint32_t>(count - 1));
    generations_.reserve(reservedEntities_);
    creation_.reserve(reservedEntities_);
    free_.reserve(reservedEntities_);
    bits_.reserve(reservedEntities_ * words_);
    used_.reserve(reservedEntities_ * usedWords_);
    // The lists kept by entity index take the room now, rather than each when an entity first reaches past its end
    // in some later frame: those of slots held so far, of slots a group watches (a rule's trigger, whose first
    // holder may come in any frame) and of slots whose records were made ahead (a shot's, whose first holder comes
    // with the first shot); any other slot waits for its first holder.
    for (const std::unique_ptr<Group>& group : groups_)
        group->ReserveIndices(reservedEntities_);
    for (SlotRecords& rec : records_)
        if ((!rec.byEntity.empty() || !rec.groups.empty() || rec.made > 0) && rec.byEntity.size() < reservedEntities_)
            rec.byEntity.resize(reservedEntities_, nullptr);
    // An entity index keeps a spare entry for every entity of the reserve that it does not hold, made now by
    // entering keys it cannot hold yet and taking them out again.
    for (PrimaryIndex& index : indices_) {
        index.entities.reserve(reservedEntities_);
        index.spare.reserve(reservedEntities_);
        for (std::int64_t key = std::numeric_limits<std::int64_t>::min();
             index.entities.size() + index.spare.size() < reservedEntities_; ++key)
            if (index.entities.find(key) == index.entities.end()) {
                index.entities.emplace(key, EntityId{});
                index.Drop(key);
            }
    }
}

void Context::ReserveSpareRecords(SlotMatcher slot, std::size_t spare) {
    SlotRecords& rec = records_[slot.slot];
    if (rec.isFlag || rec.pool.size() >= spare)
        return;
    ReserveRecords(slot, rec.made + (spare - rec.pool.size()));
}

void Context::ReserveSpareRecordsOf(EntityId entity, std::size_t spare) {
    if (!IsAlive(entity))
        return;
    for (int slot = 0; slot < info_.slotCount; ++slot)
        if (!records_[slot].isFlag && Has(entity, slot))
            ReserveSpareRecords(SlotMatcher{slot}, spare);
}

void Context::ReserveRecords(SlotMatcher slot, std::size_t count) {
    SlotRecords& rec = records_[slot.slot];
    if (rec.isFlag)
        return;
    // Every record made comes back to the pool one day; its room is taken now too, and the room of its list by
    // entity for the entities reserved so far, since the records are made for holders to come.
    rec.pool.reserve(count);
    if (rec.byEntity.size() < reservedEntities_)
        rec.byEntity.resize(reservedEntities_, nullptr);
    while (rec.made < count) {
        rec.pool.push_back(info_.slots[slot.slot].create());
        ++rec.made;
    }
}

void Context::Release(int slot, void* record) {
    records_[slot].pool.push_back(record);
}

std::size_t Context::NextUsedWord(std::uint32_t index, std::size_t from) const {
    const std::uint64_t* used = &used_[index * usedWords_];
    for (std::size_t u = from / 64; u < usedWords_; ++u) {
        const std::uint64_t bits = used[u] & (u == from / 64 ? ~std::uint64_t{0} << (from % 64) : ~std::uint64_t{0});
        if (bits != 0)
            return u * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return words_;
}

void Context::CheckIndex(EntityId entity, int slot, const void* record) const {
    const int which = records_[slot].index;
    const PrimaryIndex& index = indices_[static_cast<std::size_t>(which)];
    const std::int64_t key = index.key(record);
    auto it = index.entities.find(key);
    if (it != index.entities.end() && it->second != entity)
        throw EntityIndexError(fmt::format("entity index \"{}\" of the {} context: key {} of {} is already held by {}",
                                           index.name, info_.name, key, Describe(entity), Describe(it->second)));
}

void Context::CommitAddSlow(EntityId entity, int slot, void* record) {
    if (!IsAlive(entity) || Has(entity, slot)) {
        Release(slot, record);
        if (!IsAlive(entity))
            RequireAlive(entity, slot, "add");
        throw DuplicateComponentError(
            fmt::format("cannot add {}: {} already has it", info_.slots[slot].name, Describe(entity)));
    }
    if (records_[slot].index >= 0) {
        try {
            CheckIndex(entity, slot, record);
        } catch (...) {
            Release(slot, record);
            throw;
        }
    }
    SlotRecords& rec = records_[slot];
    if (rec.byEntity.size() <= entity.index)
        rec.byEntity.resize(IndexRoom(static_cast<std::uint32_t>(generations_.size() - 1), reservedEntities_), nullptr);
    rec.byEntity[entity.index] = record;
    SetBit(entity, slot, true);
    if (rec.index >= 0)
        indices_[static_cast<std::size_t>(rec.index)].Put(indices_[rec.index].key(record), entity);
    Regroup(entity, slot);
}

void Context::CommitReplaceSlow(EntityId entity, int slot, void* record) {
    if (!IsAlive(entity)) {
        Release(slot, record);
        RequireAlive(entity, slot, "replace");
    }
    if (!Has(entity, slot)) {
        CommitAddSlow(entity, slot, record);
        return;
    }
    SlotRecords& rec = records_[slot];
    if (rec.index >= 0) {
        try {
            CheckIndex(entity, slot, record);
        } catch (...) {
            Release(slot, record);
            throw;
        }
    }
    void* old = rec.byEntity[entity.index];
    if (rec.index >= 0) {
        PrimaryIndex& index = indices_[static_cast<std::size_t>(rec.index)];
        index.Drop(index.key(old));
        index.Put(index.key(record), entity);
    }
    rec.byEntity[entity.index] = record;
    TellReplaced(entity, rec);
    Release(slot, old);
}

void Context::Remove(EntityId entity, int slot) {
    if (!Has(entity, slot))
        ThrowMissing(entity, slot, "remove");
    RemoveHeld(entity, slot);
}

void Context::RemoveHeldTold(EntityId entity, int slot) {
    SlotRecords& rec = records_[slot];
    if (rec.index >= 0) {
        PrimaryIndex& index = indices_[static_cast<std::size_t>(rec.index)];
        index.Drop(index.key(rec.byEntity[entity.index]));
    }
    SetBit(entity, slot, false);
    void* old = rec.byEntity[entity.index];
    rec.byEntity[entity.index] = nullptr;
    Regroup(entity, slot);
    if (!rec.isFlag)
        rec.pool.push_back(old);
}

void Context::SetFlagSlow(EntityId entity, int slot, bool value) {
    if (!IsAlive(entity)) {
        if (value)
            ThrowDead(entity, slot, "set");
        return;
    }
    SlotRecords& rec = records_[slot];
    const bool holds = entity.index < rec.byEntity.size() && rec.byEntity[entity.index] != nullptr;
    if (!value) {
        if (holds)
            RemoveHeld(entity, slot);
        return;
    }
    if (holds)
        return;
    SetBit(entity, slot, true);
    if (rec.byEntity.size() <= entity.index)
        rec.byEntity.resize(IndexRoom(static_cast<std::uint32_t>(generations_.size() - 1), reservedEntities_), nullptr);
    rec.byEntity[entity.index] = &flagHeld_;
    Regroup(entity, slot);
}

void Context::RegroupNamed(EntityId entity, int slot) {
    SlotRecords& rec = records_[slot];
    if (rec.groups.size() == 1 && rec.groups[0]->single()) {
        // The commonest case, the slot's own group alone: the entity is alive and has room in the slot's list, as
        // the caller has just written it there.
        Group& group = *rec.groups[0];
        const bool holds = rec.byEntity[entity.index] != nullptr;
        if (holds == group.ContainsLive(entity))
            return;
        Gathered* gathering = group.soleAddedGathering();
        if (holds) {
            group.Insert(entity);
            if (gathering != nullptr)
                gathering->Add(entity);
            else
                group.Notify(entity, GroupEvent::Added);
        } else {
            group.Erase(entity);
            if (gathering == nullptr)  // a gathering of additions alone hears nothing of a removal
                group.Notify(entity, GroupEvent::Removed);
        }
        return;
    }
    // Index loop: an observer may create a group that names this slot.
    for (std::size_t i = 0; i < rec.groups.size(); ++i) {
        Group* group = rec.groups[i];
        if (!IsAlive(entity))
            return;  // an observer destroyed it; destruction has told every group
        const bool matches = group->single() ? Has(entity, slot) : group->matcher().Matches(Bits(entity));
        const bool member = group->ContainsLive(entity);
        if (matches && !member) {
            group->Insert(entity);
            group->Notify(entity, GroupEvent::Added);
        } else if (!matches && member) {
            group->Erase(entity);
            group->Notify(entity, GroupEvent::Removed);
        }
    }
}

Group& Context::GetGroup(const Matcher& matcher) {
    if (matcher.anyOf().empty() && matcher.noneOf().empty() && matcher.allOf().size() == 1)
        return SlotGroup(matcher.allOf()[0]);
    const std::size_t hash = matcher.Hash();
    for (auto [it, end] = groupsByHash_.equal_range(hash); it != end; ++it)
        if (it->second->matcher() == matcher)
            return *it->second;
    groups_.push_back(std::make_unique<Group>(matcher, &reservedEntities_));
    Group& group = *groups_.back();
    groupsByHash_.emplace(hash, &group);
    for (int slot : matcher.slots())
        records_[slot].groups.push_back(&group);
    for (std::size_t i = 0; i < generations_.size(); ++i) {
        EntityId id{static_cast<std::uint32_t>(i), generations_[i]};
        if (IsAlive(id) && matcher.Matches(Bits(id)))
            group.Insert(id);
    }
    return group;
}

Group& Context::MakeSlotGroup(int slot) {
    // Found by its slot from here on; kept out of the hashed look-up, which never sees a one-slot matcher.
    const Matcher matcher{SlotMatcher{slot}};
    groups_.push_back(std::make_unique<Group>(matcher, &reservedEntities_));
    Group& group = *groups_.back();
    records_[slot].groups.push_back(&group);
    records_[slot].single = &group;
    for (std::size_t i = 0; i < generations_.size(); ++i) {
        EntityId id{static_cast<std::uint32_t>(i), generations_[i]};
        if (Has(id, slot))
            group.Insert(id);
    }
    return group;
}

EntityId Context::SingleEntity(int slot) {
    Group& group = SlotGroup(slot);
    if (group.size() > 1)
        throw UniqueComponentError(fmt::format("{} entities of the {} context hold {}, which should be unique",
                                               group.size(), info_.name, info_.slots[slot].name));
    return group.First();
}

void Context::AddPrimaryIndex(std::string name, int slot, IndexKeyFn key) {
    if (HasIndex(name))
        throw EcsError(fmt::format("the {} context already has an entity index \"{}\"", info_.name, name));
    PrimaryIndex index{std::move(name), slot, key, {}};
    for (std::size_t i = 0; i < generations_.size(); ++i) {
        EntityId id{static_cast<std::uint32_t>(i), generations_[i]};
        if (Has(id, slot))
            index.entities[key(records_[slot].byEntity[i])] = id;
    }
    records_[slot].index = static_cast<int>(indices_.size());
    indices_.push_back(std::move(index));
}

bool Context::HasIndex(std::string_view name) const {
    return std::any_of(indices_.begin(), indices_.end(), [&](const PrimaryIndex& i) { return i.name == name; });
}

EntityId Context::FindInIndex(std::string_view name, std::int64_t key) const {
    for (const PrimaryIndex& index : indices_) {
        if (index.name != name)
            continue;
        auto it = index.entities.find(key);
        return it == index.entities.end() ? EntityId{} : it->second;
    }
    throw EcsError(fmt::format("the {} context has no entity index \"{}\"", info_.name, name));
}

}  // namespace engine::ecs
