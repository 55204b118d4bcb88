#include "engine/ecs/matcher.h"

#include <algorithm>

namespace engine::ecs {

namespace {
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

std::vector<int> Matcher::slots() const {
    std::vector<int> out = all_;
    Merge(out, any_);
    Merge(out, none_);
    return out;
}

bool Matcher::Matches(const std::uint64_t* bits) const {
    for (int slot : all_)
        if (!Bit(bits, slot))
            return false;
    for (int slot : none_)
        if (Bit(bits, slot))
            return false;
    if (any_.empty())
        return true;
    return std::any_of(any_.begin(), any_.end(), [bits](int slot) { return Bit(bits, slot); });
}

}  // namespace engine::ecs
