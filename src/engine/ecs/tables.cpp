/*
 * Runs event and cleanup rows from two tables. In an EventTable each row has a collector; its
 * report marks the row pending and is passed up to the list holding the table, whose next visit
 * fires the pending rows. A CleanupTable goes through the groups of its slots in row order. Both
 * keep tally counts indexed like the rows, and an empty vector of them means no counting.
 */
#include "engine/ecs/tables.h"

#include "engine/ecs/rule_tally.h"

namespace engine::ecs {

EventTable::EventTable(Context& context, std::span<const EventRow> rows) : context_(context), rows_(rows) {
    pending_.Resize(rows.size());
    collectors_.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EventRow& row = rows[i];
        const Matcher matcher{SlotMatcher{row.slot}};
        const Trigger trigger = row.kind == EventKind::Removed ? matcher.Removed() : matcher.Added();
        collectors_.push_back(std::make_unique<Collector>(context, std::vector<Trigger>{trigger}));
        collectors_.back()->SetSink(this, static_cast<std::uint32_t>(i));
        if (row.kind == EventKind::Any)
            context.SlotGroup(row.listenerSlot);  // made now so a pass never builds groups
    }
}

EventTable::~EventTable() = default;

bool EventTable::AttachPending(PendingSink* sink, std::uint32_t position) {
    sink_ = sink;
    position_ = position;
    // Rows may have been marked before there was a sink; without this report the list would not
    // visit the table until another change came.
    if (sink_ != nullptr && pending_.anyPending())
        sink_->MarkPending(position_);
    return true;
}

bool EventTable::TallyOwnWork(RuleTally& tally, std::string_view list) {
    tally_.clear();
    for (const EventRow& row : rows_)
        tally_.push_back(&tally.Entry(list, row.system));
    return true;
}

void EventTable::MarkPending(std::uint32_t row) {
    pending_.Mark(row);
    // The list clears the table's bit before running it, so a mark made by a listener during the
    // pass sets it again. The next pass then visits the table even if the marked row has already
    // run, and may find nothing pending.
    if (sink_ != nullptr)
        sink_->MarkPending(position_);
}

void EventTable::Execute() {
    pending_.Pass([this](std::size_t row) { Fire(row); });
}

void EventTable::Fire(std::size_t i) {
    const EventRow& row = rows_[i];
    Collector& collector = *collectors_[i];
    batch_.clear();
    for (const EntityId& entity : collector.entities())
        if (Passes(row, entity))
            batch_.push_back(entity);
    // The batch is copied and the collector cleared before any listener runs, so what a listener
    // changes is gathered for a later run of the row rather than lost with this batch.
    collector.Clear();
    int calls = 0;
    // Checked again: an earlier listener of this batch may have changed a later entity.
    for (const EntityId& entity : batch_)
        if (Passes(row, entity))
            calls += row.fire(context_, entity, scratch_);
    // A row whose entities had no listener to call, or failed the second check, made 0 calls and
    // is not counted.
    if (calls > 0 && !tally_.empty())
        ++*tally_[i];
}

bool EventTable::Passes(const EventRow& row, EntityId entity) const {
    // The state is read when the row fires, not when the change happened: an entity that lost the
    // slot and regained it before the pass fires no Removed row.
    const bool has = context_.Has(entity, row.slot);
    switch (row.kind) {
        case EventKind::Any:
            return has;
        case EventKind::Added:
            return has && context_.Has(entity, row.listenerSlot);
        case EventKind::Removed:
            return !has && context_.Has(entity, row.listenerSlot);
    }
    return false;
}

CleanupTable::CleanupTable(Context& context, std::span<const CleanupRow> rows) : context_(context), rows_(rows) {
    groups_.reserve(rows.size());
    // Fetched once in row order, so groups_[i] belongs to rows_[i].
    for (const CleanupRow& row : rows)
        groups_.push_back(&context.SlotGroup(row.slot));
}

bool CleanupTable::TallyOwnWork(RuleTally& tally, std::string_view list) {
    tally_.clear();
    for (const CleanupRow& row : rows_)
        tally_.push_back(&tally.Entry(list, row.system));
    return true;
}

void CleanupTable::Cleanup() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (groups_[i]->empty())
            continue;
        // Counted once a pass, however many entities hold the slot.
        if (!tally_.empty())
            ++*tally_[i];
        // The buffer takes room as the context's lists do, so that a new peak within its reserve takes none.
        if (buffer_.capacity() < groups_[i]->size())
            buffer_.reserve(CountRoom(groups_[i]->size(), context_.reservedEntities()));
        groups_[i]->Snapshot(buffer_);
        for (const EntityId& entity : buffer_) {
            if (rows_[i].destroy)
                context_.DestroyEntity(entity);
            else if (context_.Has(entity, rows_[i].slot)) {
                // An entity in the snapshot may have lost the slot since it was taken, so only one
                // that still has it reaches this call.
                context_.Remove(entity, rows_[i].slot);
                // A request made on an entity of its own would leave that entity behind, empty, at every use.
                if (context_.IsEmpty(entity))
                    context_.DestroyEntity(entity);
            }
        }
    }
}

}  // namespace engine::ecs
