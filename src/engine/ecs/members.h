#pragma once
// Walking a group: every walk is a copy of the members as they stand now, which the caller owns, so it may change
// or destroy them while it walks, and a walk inside a walk of the same group sees its own copy.
// A context type C is a generated one: it wraps ids in its own entity handles.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

template <class C>
auto Members(C& context, const Group& group) {
    // The ids are read into a scratch buffer and wrapped at once: nothing runs between the two, so one buffer a
    // thread serves every walk, nested or not.
    thread_local std::vector<EntityId> ids;
    group.Snapshot(ids);
    std::vector<decltype(context.Wrap(EntityId{}))> out;
    out.reserve(ids.size());
    for (const EntityId id : ids)
        out.push_back(context.Wrap(id));
    return out;
}

template <class C>
auto Members(C& context, const Matcher& matcher) {
    return Members(context, context.GetGroup(matcher));
}

// The group of one slot, found without building a matcher.
template <class C>
auto Members(C& context, SlotMatcher slot) {
    return Members(context, context.SlotGroup(slot.slot));
}

// The first member in the group's order, or a null handle.
template <class C>
auto FirstMember(C& context, const Group& group) {
    const auto members = Members(context, group);
    return members.empty() ? decltype(context.Wrap(EntityId{})){} : members.front();
}

template <class C>
auto FirstMember(C& context, const Matcher& matcher) {
    return FirstMember(context, context.GetGroup(matcher));
}

template <class C>
auto FirstMember(C& context, SlotMatcher slot) {
    return FirstMember(context, context.SlotGroup(slot.slot));
}

// How many members the group has now, read without copying them.
template <class C>
int MemberCount(C& context, const Matcher& matcher) {
    return static_cast<int>(context.GetGroup(matcher).size());
}

template <class C>
int MemberCount(C& context, SlotMatcher slot) {
    return static_cast<int>(context.SlotGroup(slot.slot).size());
}

// A group kept with its context, for a rule that walks the same group every frame: `Members(bound)` is the walk.
template <class C>
class BoundGroup {
public:
    using Entity = decltype(std::declval<C&>().Wrap(EntityId{}));

    BoundGroup(C& context, const Matcher& matcher) : context_(context), group_(context.GetGroup(matcher)) {}
    C& context() const { return context_; }
    const Group& group() const { return group_; }
    // The live count, read without copying the members.
    std::size_t size() const { return group_.size(); }
    bool empty() const { return group_.empty(); }

private:
    C& context_;
    Group& group_;
};

template <class C>
auto Members(const BoundGroup<C>& bound) {
    return Members(bound.context(), bound.group());
}

template <class C>
auto FirstMember(const BoundGroup<C>& bound) {
    return FirstMember(bound.context(), bound.group());
}

}  // namespace engine::ecs
