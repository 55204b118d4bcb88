/*
 * Turns the live entities of each context into ordered JSON and folds that text into a 64-bit
 * hash. ContextJsonWith does the walking for both output modes, and its ids pointer picks between
 * them: null keeps raw ids and creation indices, while a table gives the form two runs can
 * compare. That table is an ObjectIdNames, filled from all contexts before any of them is written,
 * since a component may point at an entity of another context. StateHash takes the comparable
 * form, so a change to names, order or value format here changes the hashes.
 */
#include "driver/state_hash.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "ecs/contexts.h"
#include "ecs/saving/save_slots.h"

namespace playtest {

namespace {

using Json = nlohmann::ordered_json;
using engine::ecs::Context;
using engine::ecs::EntityId;

// An unknown context name gives an empty span, so callers' loops do nothing and only that
// context's flags can be written.
std::span<const ecs::ValueSlot> ValueSlotsOf(std::string_view name) {
    static const std::map<std::string_view, std::span<const ecs::ValueSlot> (*)()> kByContext = {
        {"Adv", ecs::AdvValueSlots},   {"Analytic", ecs::AnalyticValueSlots}, {"Audio", ecs::AudioValueSlots},
        {"Game", ecs::GameValueSlots}, {"Input", ecs::InputValueSlots},       {"Level", ecs::LevelValueSlots},
        {"Meta", ecs::MetaValueSlots}, {"State", ecs::StateValueSlots},       {"Ui", ecs::UiValueSlots}};
    auto it = kByContext.find(name);
    return it == kByContext.end() ? std::span<const ecs::ValueSlot>() : it->second();
}

// Components whose whole numbers are hash codes of other scene objects: their raw values differ between runs.
bool HoldsObjectIds(std::string_view component) {
    // These names lack "HashCode", so the substring test below misses them. A new component that
    // holds ids under another such name must be added here, or its raw ids reach the hash.
    static const std::array<std::string_view, 5> kTargets = {"AgroRangeTarget", "AttackRangeTarget", "HitTargetId",
                                                             "ProjectileTargetId", "ElytraAttackTargetsList"};
    return component.find("HashCode") != std::string_view::npos ||
           std::find(kTargets.begin(), kTargets.end(), component) != kTargets.end();
}

// Hash codes of the entities that carry one, mapped to "CONTEXT#CREATION_INDEX".
class ObjectIdNames {
public:
    explicit ObjectIdNames(Contexts& contexts) {
        for (Context* context : contexts.allContexts()) {
            // A context without a HashCode slot yields -1, finds no reader and is skipped.
            const int slot = SlotNamed(*context, Contexts::HashCode);
            const ecs::ValueSlot* reader = nullptr;
            for (const ecs::ValueSlot& row : ValueSlotsOf(context->name()))
                if (row.slot == slot)
                    reader = &row;
            if (reader == nullptr)
                continue;
            std::vector<EntityId> entities;
            context->LiveEntities(entities);
            // The rank counts every living entity, including those without a hash code, so it
            // equals the "index" ContextJsonWith writes: the third living entity of Game is
            // "Game#2" in both places.
            for (std::size_t rank = 0; rank < entities.size(); ++rank) {
                if (!context->Has(entities[rank], slot))
                    continue;
                Json value;
                reader->get(*context, entities[rank], value);
                // emplace keeps the first entry, so if two entities share a code, the earlier
                // context and rank names it.
                if (value.contains("value") && value["value"].is_number_integer())
                    names_.emplace(value["value"].get<std::int64_t>(), fmt::format("{}#{}", context->name(), rank));
            }
        }
    }

    // Numbers in place become entity names; an id no entity carries becomes null.
    void Replace(Json& value) const {
        // Every whole number inside the value is taken for an id, at any depth, so call this only
        // for components that HoldsObjectIds accepts. Fractions, texts and truth values stay as
        // they are.
        if (value.is_number_integer()) {
            auto it = names_.find(value.get<std::int64_t>());
            value = it == names_.end() ? Json() : Json(it->second);
        } else if (value.is_structured()) {
            for (auto& item : value)
                Replace(item);
        }
    }

    static int SlotNamed(const Context& context, std::string_view name) {
        for (int slot = 0; slot < context.slotCount(); ++slot)
            if (name == context.info().slots[slot].name)
                return slot;
        return -1;
    }

private:
    std::unordered_map<std::int64_t, std::string> names_;
};

Json ContextJsonWith(Context& context, const ObjectIdNames* ids) {
    // Value readers by slot; flags have none and show as true.
    std::vector<const ecs::ValueSlot*> readers(static_cast<std::size_t>(context.slotCount()), nullptr);
    for (const ecs::ValueSlot& row : ValueSlotsOf(context.name()))
        readers[static_cast<std::size_t>(row.slot)] = &row;

    Json entities = Json::array();
    std::vector<EntityId> live;
    context.LiveEntities(live);
    for (std::size_t rank = 0; rank < live.size(); ++rank) {
        const EntityId e = live[rank];
        // ordered_json keeps insertion order, so the slot loop below fixes the order of components
        // in the hashed text.
        Json components = Json::object();
        for (int slot = 0; slot < context.slotCount(); ++slot) {
            if (!context.Has(e, slot))
                continue;
            const engine::ecs::SlotInfo& info = context.info().slots[slot];
            // Only the component named exactly HashCode is dropped; others whose names merely
            // contain it stay, with their numbers replaced.
            const bool objectIds = HoldsObjectIds(info.name);
            if (ids != nullptr && objectIds && std::string_view(info.name) == Contexts::HashCode)
                continue;
            // A flag keeps this true; a reader overwrites it.
            Json value = true;
            if (const ecs::ValueSlot* reader = readers[static_cast<std::size_t>(slot)]) {
                reader->get(context, e, value);
                if (ids != nullptr && objectIds)
                    ids->Replace(value);
            } else if (!info.isFlag) {
                continue;  // a listener list: references only
            }
            components[info.name] = std::move(value);
        }
        // A person reading a dump wants the creation index; a hash wants the rank among the living, so a
        // short-lived entity made earlier does not shift every later one.
        const std::uint64_t index = ids != nullptr ? rank : context.CreationIndex(e);
        entities.push_back(Json{{"index", index}, {"components", std::move(components)}});
    }
    return Json{{"context", context.name()}, {"entities", std::move(entities)}};
}

}  // namespace

Context* FindContext(Contexts& contexts, std::string_view name) {
    for (Context* context : contexts.allContexts())
        if (name == context->name())
            return context;
    return nullptr;
}

Json ContextJson(Contexts& contexts, Context& context, const EntitiesOptions& options) {
    if (options.keepObjectIds)
        return ContextJsonWith(context, nullptr);
    // Scans all contexts on every call, even though one is written; EntitiesJson builds the table
    // once and shares it.
    const ObjectIdNames ids(contexts);
    return ContextJsonWith(context, &ids);
}

Json EntitiesJson(Contexts& contexts, std::string_view contextName, const EntitiesOptions& options) {
    std::optional<ObjectIdNames> ids;
    if (!options.keepObjectIds)
        ids.emplace(contexts);
    Json all = Json::array();
    for (Context* context : contexts.allContexts())
        if (contextName.empty() || contextName == context->name())
            all.push_back(ContextJsonWith(*context, ids ? &*ids : nullptr));
    return all;
}

std::string StateHash(Contexts& contexts) {
    const std::string text = EntitiesJson(contexts).dump();
    std::uint64_t hash = 14695981039346656037ULL;
    // The unsigned type matters: a signed byte of 0x80 or more would be sign-extended and flip the
    // upper bits of the hash too.
    for (unsigned char c : text) {
        hash ^= c;
        // Overflow is intended: unsigned arithmetic wraps modulo 2^64.
        hash *= 1099511628211ULL;
    }
    // Zero padding keeps the width fixed: 255 would print as 00000000000000ff.
    return fmt::format("{:016x}", hash);
}

}  // namespace playtest
