#pragma once
// The save record: one compact JSON object text that maps the full class name of every saved component an
// entity holds to that component's value, members in registry order.
//
// Reading never throws. A text that is not a JSON object changes nothing; a member that names no saved
// component is skipped; a member whose value its component cannot take is skipped and leaves that component
// as it was. Either kind of trouble is listed in `problems`, so the caller can keep the text and report it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/saved_bounds.h"
#include "engine/ecs/context.h"

namespace ecs {
struct SaveSlot;
}

namespace core::storage {

// The record of the entity's saved components, as it is stored.
std::string WriteSaveRecord(const engine::ecs::Context& context, engine::ecs::EntityId entity,
                            std::span<const ecs::SaveSlot> slots);
// The same, written over `out`, which keeps its room from one save to the next.
void WriteSaveRecord(const engine::ecs::Context& context, engine::ecs::EntityId entity,
                     std::span<const ecs::SaveSlot> slots, std::string& out);

struct ReadOutcome {
    bool readable = false;              // the text was a JSON object
    std::vector<std::string> problems;  // what could not be taken, one line each
};

// A whole number outside its range in `bounds` is taken at the nearest end of it, and listed in `problems`; so is
// each saved component the entity holds and the record lacks, where `bounds` wants the record under `key` whole.
ReadOutcome ApplySaveRecord(engine::ecs::Context& context, engine::ecs::EntityId entity,
                            std::span<const ecs::SaveSlot> slots, std::string_view text, const SavedBounds& bounds = {},
                            std::string_view key = {});

}  // namespace core::storage
