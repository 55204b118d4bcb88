#include "engine/ecs/tables.h"

namespace engine::ecs {

EventTable::EventTable(Context& context, std::span<const EventRow> rows)
    : context_(context), rows_(rows), pending_((rows.size() + 63) / 64, 0) {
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
    for (std::uint64_t word : pending_)
        if (word != 0 && sink_ != nullptr)
            sink_->MarkPending(position_);
    return true;
}

void EventTable::MarkPending(std::uint32_t row) {
    pending_[row / 64] |= std::uint64_t{1} << (row % 64);
    if (sink_ != nullptr)
        sink_->MarkPending(position_);
}

void EventTable::Execute() {
    for (std::size_t word = 0; word < pending_.size(); ++word) {
        while (pending_[word] != 0) {
            const std::size_t i = word * 64 + static_cast<std::size_t>(__builtin_ctzll(pending_[word]));
            pending_[word] &= pending_[word] - 1;
            const EventRow& row = rows_[i];
            Collector& collector = *collectors_[i];
            batch_.clear();
            for (const EntityId& entity : collector.entities())
                if (Passes(row, entity))
                    batch_.push_back(entity);
            collector.Clear();
            // Checked again: an earlier listener of this batch may have changed a later entity.
            for (const EntityId& entity : batch_)
                if (Passes(row, entity))
                    row.fire(context_, entity, scratch_);
        }
    }
}

bool EventTable::Passes(const EventRow& row, EntityId entity) const {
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
    for (const CleanupRow& row : rows)
        groups_.push_back(&context.SlotGroup(row.slot));
}

void CleanupTable::Cleanup() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (groups_[i]->empty())
            continue;
        groups_[i]->Snapshot(buffer_);
        for (const EntityId& entity : buffer_) {
            if (rows_[i].destroy)
                context_.DestroyEntity(entity);
            else if (context_.Has(entity, rows_[i].slot)) {
                context_.Remove(entity, rows_[i].slot);
                // A request made on an entity of its own would leave that entity behind, empty, at every use.
                if (context_.IsEmpty(entity))
                    context_.DestroyEntity(entity);
            }
        }
    }
}

}  // namespace engine::ecs
