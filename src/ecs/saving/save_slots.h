#pragma once
// The saving side of the component tables: for every saved component of a context, its slot, its full class
// name (the key in a saved record) and how its value is handed to and taken from the record writer.
//
// Values are handed over as JSON trees in their saved form; the record writer decides the final text. Forms:
// Int, Float, Double, Bool, Text, Enum (its whole number) as JSON scalars; DateTime as {"ticks", "utc"};
// Records as an array of objects with the record's fields in declaration order; Texts as an array of strings;
// Object as a nested object keyed by enumeration member names; JsonText as a string holding that object (or
// array) as compact JSON text; JsonTexts as an array of strings, each the compact JSON text of one entry's record.
// Reading takes the same forms back; a missing record field keeps its default.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/ecs/context.h"

namespace ecs {

using SavedValue = nlohmann::ordered_json;

enum class SavedForm { Int, Float, Double, Bool, Text, DateTime, Enum, Records, Texts, Object, JsonText, JsonTexts };

struct SaveSlot {
    int slot;
    const char* fullClassName;
    SavedForm form;
    void (*get)(const engine::ecs::Context& context, engine::ecs::EntityId entity, SavedValue& out);
    // Puts a fresh component on the entity (replacing any) holding the value; raises SavedValueError when the
    // value cannot be converted, leaving the entity as it was.
    void (*set)(engine::ecs::Context& context, engine::ecs::EntityId entity, const SavedValue& in);
};

class SavedValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every data component of a context, saved or not, with a reader of its plain field values (references left out)
// as one JSON object in declaration order; for dumps and state hashes, never for saving.
struct ValueSlot {
    int slot;
    void (*get)(const engine::ecs::Context& context, engine::ecs::EntityId entity, SavedValue& out);
};

std::span<const ValueSlot> AdvValueSlots();
std::span<const ValueSlot> AnalyticValueSlots();
std::span<const ValueSlot> AudioValueSlots();
std::span<const ValueSlot> GameValueSlots();
std::span<const ValueSlot> InputValueSlots();
std::span<const ValueSlot> LevelValueSlots();
std::span<const ValueSlot> MetaValueSlots();
std::span<const ValueSlot> StateValueSlots();
std::span<const ValueSlot> UiValueSlots();

std::span<const SaveSlot> AdvSaveSlots();
std::span<const SaveSlot> AnalyticSaveSlots();
std::span<const SaveSlot> AudioSaveSlots();
std::span<const SaveSlot> GameSaveSlots();
std::span<const SaveSlot> InputSaveSlots();
std::span<const SaveSlot> LevelSaveSlots();
std::span<const SaveSlot> MetaSaveSlots();
std::span<const SaveSlot> StateSaveSlots();
std::span<const SaveSlot> UiSaveSlots();

// The saved component of that full class name, or nullptr; names compare exactly.
const SaveSlot* FindSaveSlot(std::span<const SaveSlot> slots, std::string_view fullClassName);

}  // namespace ecs
