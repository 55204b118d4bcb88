#pragma once
// The plain state of every entity as JSON, and a hash of it that two runs can compare.
//
// Promise: the order is canonical (contexts in field order, entities by creation index, components by slot) and
// holds only plain values (numbers, truth values, texts, enums, vectors and lists of them; references left out).
// Scene-object ids never enter the hash: the HashCode component is left out, and fields that hold another object's
// hash code are replaced by "CONTEXT#RANK" of the entity carrying that code (its place among the living, in creation
// order), or null when none does. So equal seeds, steps and saves give equal hashes whatever ids the scene handed
// out. A dump with keepObjectIds shows raw ids and creation indices instead.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class Contexts;
namespace engine::ecs {
class Context;
}

namespace playtest {

struct EntitiesOptions {
    // Keep HashCode values and raw ids (for a dump a person reads); the hash always strips them.
    bool keepObjectIds = false;
};

// One context as {"context": NAME, "entities": [{"index": INDEX, "components": {NAME: {...}}}]}; flags show as true.
nlohmann::ordered_json ContextJson(Contexts& contexts, engine::ecs::Context& context,
                                   const EntitiesOptions& options = {});
// Every context, or the one named (an unknown name gives an empty array).
nlohmann::ordered_json EntitiesJson(Contexts& contexts, std::string_view contextName = {},
                                    const EntitiesOptions& options = {});

// 64-bit FNV-1a of the canonical JSON text of every context, as 16 hex digits.
std::string StateHash(Contexts& contexts);

engine::ecs::Context* FindContext(Contexts& contexts, std::string_view name);

}  // namespace playtest
