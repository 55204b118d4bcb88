#pragma once
// Event and cleanup systems as rows of a table, run by one class each, so a context's hundreds of them cost one
// generated function per row and no class per row.
//
// EventTable promise: each row is an added, removed or any event of one slot; its collector gathers from the
// table's construction; in a pass each row that gathered something filters its entities (added: holds the slot
// and the row's listener component; removed: lacks the slot and holds the listener component; any: holds the
// slot) and calls its fire function for each, rows in table order. A row is visited only when pending, as the
// members of a system list are: a change made by a listener reaches the rows after the running one in this pass
// and the running one and those before it in the next.
// CleanupTable promise: in table order, each row destroys every entity holding its slot, or removes the slot from
// every holder; each row walks a snapshot taken when it starts.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/listeners.h"
#include "engine/ecs/pending.h"
#include "engine/ecs/systems.h"

namespace engine::ecs {

enum class EventKind : std::uint8_t { Added, Removed, Any };

struct EventScratch {
    std::vector<ErasedListener> listeners;
    std::vector<EntityId> holders;
};

struct EventRow {
    const char* system;
    int slot;
    int listenerSlot;
    EventKind kind;
    // Calls the listeners of one changed entity; answers how many it called.
    int (*fire)(Context& context, EntityId entity, EventScratch& scratch);
};

class EventTable final : public IExecuteSystem, private PendingSink {
public:
    EventTable(Context& context, std::span<const EventRow> rows);
    ~EventTable() override;

    void Execute() override;
    bool AttachPending(PendingSink* sink, std::uint32_t position) override;
    // A row had work in a pass where it called a listener.
    bool TallyOwnWork(RuleTally& tally, std::string_view list) override;
    std::size_t size() const { return rows_.size(); }

private:
    void MarkPending(std::uint32_t row) override;
    void Fire(std::size_t row);
    bool Passes(const EventRow& row, EntityId entity) const;

    Context& context_;
    std::span<const EventRow> rows_;
    std::vector<std::unique_ptr<Collector>> collectors_;
    PendingBits pending_;
    std::vector<std::uint64_t*> tally_;  // by row, while a tally is attached
    std::vector<EntityId> batch_;
    EventScratch scratch_;
    PendingSink* sink_ = nullptr;
    std::uint32_t position_ = 0;
};

struct CleanupRow {
    const char* system;
    int slot;
    bool destroy;  // destroy the holders; otherwise remove the slot (clear the flag)
};

class CleanupTable final : public ICleanupSystem {
public:
    CleanupTable(Context& context, std::span<const CleanupRow> rows);
    void Cleanup() override;
    // A row had work in a pass where something held its slot.
    bool TallyOwnWork(RuleTally& tally, std::string_view list) override;
    std::size_t size() const { return rows_.size(); }

private:
    Context& context_;
    std::span<const CleanupRow> rows_;
    std::vector<Group*> groups_;
    std::vector<std::uint64_t*> tally_;  // by row, while a tally is attached
    std::vector<EntityId> buffer_;
};

}  // namespace engine::ecs
