/*
 * Finds or makes counts by name, and sums the change counters of the watched contexts so that a
 * caller can compare the sum before and after a system runs.
 */
#include "engine/ecs/rule_tally.h"

#include "engine/ecs/context.h"

namespace engine::ecs {

std::uint64_t& RuleTally::Entry(std::string_view name) {
    auto it = counts_.find(name);
    // The lookup takes the string_view as it is; a std::string is built only for a new name.
    if (it == counts_.end())
        it = counts_.emplace(std::string(name), 0).first;
    return it->second;
}

std::uint64_t& RuleTally::Entry(std::string_view list, std::string_view rule) {
    std::string name;
    name.reserve(list.size() + 1 + rule.size());
    name.append(list).append("/").append(rule);
    return Entry(name);
}

std::uint64_t RuleTally::Changes() const {
    std::uint64_t total = 0;
    for (const Context* context : watched_)
        total += context->changes();
    return total;
}

}  // namespace engine::ecs
