#pragma once
// Matchers select entities by the slots they hold: all of, any of, none of. A single-slot matcher is a constexpr
// value so the generated matcher tables cost nothing at start-up; combinations are built when a system is made.
// Triggers pair a matcher with the group event that a collector gathers.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine::ecs {

class Matcher;

enum class GroupEvent : std::uint8_t { Added, Removed, AddedOrRemoved };

struct Trigger;

// The matcher of one slot, as the generated matcher classes expose it.
struct SlotMatcher {
    int slot;

    constexpr bool operator==(const SlotMatcher&) const = default;
    Trigger Added() const;
    Trigger Removed() const;
    Trigger AddedOrRemoved() const;
};

class Matcher {
public:
    Matcher() = default;
    Matcher(SlotMatcher single);  // NOLINT(google-explicit-constructor): a slot is the simplest matcher

    static Matcher MakeAllOf(std::initializer_list<Matcher> parts);
    static Matcher MakeAnyOf(std::initializer_list<Matcher> parts);

    // Refinements return a copy, so a cached matcher is never changed by its users.
    Matcher AllOf(std::initializer_list<Matcher> parts) const;
    Matcher AnyOf(std::initializer_list<Matcher> parts) const;
    Matcher NoneOf(std::initializer_list<Matcher> parts) const;

    Trigger Added() const;
    Trigger Removed() const;
    Trigger AddedOrRemoved() const;

    const std::vector<int>& allOf() const { return all_; }
    const std::vector<int>& anyOf() const { return any_; }
    const std::vector<int>& noneOf() const { return none_; }
    // Every slot whose change can alter the match.
    std::vector<int> slots() const;

    bool Matches(const std::uint64_t* bits) const;
    // Equal matchers hash alike.
    std::size_t Hash() const;
    bool operator==(const Matcher&) const = default;

private:
    static void Merge(std::vector<int>& into, const std::vector<int>& from);
    // A matcher given to AllOf/AnyOf/NoneOf contributes all its slots.
    static void Collect(std::vector<int>& into, std::initializer_list<Matcher> parts);

    std::vector<int> all_;
    std::vector<int> any_;
    std::vector<int> none_;
};

struct Trigger {
    Matcher matcher;
    GroupEvent event;
};

inline Trigger SlotMatcher::Added() const {
    return Matcher(*this).Added();
}
inline Trigger SlotMatcher::Removed() const {
    return Matcher(*this).Removed();
}
inline Trigger SlotMatcher::AddedOrRemoved() const {
    return Matcher(*this).AddedOrRemoved();
}

}  // namespace engine::ecs
