/*
 * Builds matchers as three slot lists and tests them against an entity's presence bits. Every
 * combination passes through Merge, which leaves its target sorted and without duplicates; the
 * defaulted equality and Hash rely on that, so the order in which slots were named does not
 * matter. Refinements change a copy and return it.
 */
#include "engine/ecs/matcher.h"

#include <algorithm>

namespace engine::ecs {

namespace {
// Slot 70 is bit 6 of word 1: 70 >> 6 gives 1 and 70 & 63 gives 6.
bool Bit(const std::uint64_t* bits, int slot) {
    return (bits[slot >> 6] >> (slot & 63)) & 1u;
}
}  // namespace

Matcher::Matcher(SlotMatcher single) : all_{single.slot} {}

void Matcher::Merge(std::vector<int>& into, const std::vector<int>& from) {
    into.insert(into.end(), from.begin(), from.end());
    std::sort(into.begin(), into.end());
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

void Matcher::Collect(std::vector<int>& into, std::initializer_list<Matcher> parts) {
    for (const Matcher& part : parts) {
        Merge(into, part.all_);
        Merge(into, part.any_);
    }
}

Matcher Matcher::MakeAllOf(std::initializer_list<Matcher> parts) {
    Matcher m;
    Collect(m.all_, parts);
    return m;
}

Matcher Matcher::MakeAnyOf(std::initializer_list<Matcher> parts) {
    Matcher m;
    Collect(m.any_, parts);
    return m;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> parts) const {
    Matcher m = *this;
    Collect(m.all_, parts);
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> parts) const {
    Matcher m = *this;
    Collect(m.any_, parts);
    return m;
}

Matcher Matcher::NoneOf(std::initializer_list<Matcher> parts) const {
    Matcher m = *this;
    Collect(m.none_, parts);
    return m;
}

Trigger Matcher::Added() const {
    return {*this, GroupEvent::Added};
}
Trigger Matcher::Removed() const {
    return {*this, GroupEvent::Removed};
}
Trigger Matcher::AddedOrRemoved() const {
    return {*this, GroupEvent::AddedOrRemoved};
}

// Includes none_, since gaining an excluded slot ends a match and losing it can begin one.
std::vector<int> Matcher::slots() const {
    std::vector<int> out = all_;
    Merge(out, any_);
    Merge(out, none_);
    return out;
}

std::size_t Matcher::Hash() const {
    std::size_t hash = 0x9e3779b97f4a7c15ull;
    auto mix = [&hash](std::size_t value) { hash = (hash ^ value) * 0x100000001b3ull; };
    for (const std::vector<int>* part : {&all_, &any_, &none_}) {
        // Adding 1 keeps slot 0 distinct from the 0 that ends a part.
        for (int slot : *part)
            mix(static_cast<std::size_t>(slot) + 1);
        mix(0);  // ends a part, so {1}{} and {}{1} differ
    }
    return hash;
}

bool Matcher::Matches(const std::uint64_t* bits) const {
    for (int slot : all_)
        if (!Bit(bits, slot))
            return false;
    for (int slot : none_)
        if (Bit(bits, slot))
            return false;
    // No any-of slots means no such condition; std::any_of over an empty list would return false
    // and reject everything. A default matcher therefore matches every entity.
    if (any_.empty())
        return true;
    return std::any_of(any_.begin(), any_.end(), [bits](int slot) { return Bit(bits, slot); });
}

}  // namespace engine::ecs
