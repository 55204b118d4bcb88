#pragma once
// The members of a group as they stand now, copied so that the caller may change or destroy them while it walks.
// A context type C is a generated one: it makes its own entity handles and fills a buffer with a group's members.

#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

template <class C>
auto Members(C& context, Group& group) {
    std::vector<decltype(context.CreateEntity())> out;
    context.GetEntities(group, out);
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
auto FirstMember(C& context, Group& group) {
    const auto members = Members(context, group);
    return members.empty() ? decltype(context.CreateEntity()){} : members.front();
}

template <class C>
auto FirstMember(C& context, const Matcher& matcher) {
    return FirstMember(context, context.GetGroup(matcher));
}

template <class C>
auto FirstMember(C& context, SlotMatcher slot) {
    return FirstMember(context, context.SlotGroup(slot.slot));
}

// A group walked through a copy that it keeps between walks, for a rule that walks the same group every frame and
// may change it meanwhile.
template <class C>
class WalkedGroup {
public:
    using Entity = decltype(std::declval<C&>().CreateEntity());

    WalkedGroup(C& context, const Matcher& matcher) : context_(context), group_(context.GetGroup(matcher)) {}
    const std::vector<Entity>& entities() {
        context_.GetEntities(group_, buffer_);
        return buffer_;
    }
    // The first member in the group's order, or a null handle.
    Entity first() {
        const auto& all = entities();
        return all.empty() ? Entity{} : all.front();
    }

private:
    C& context_;
    Group& group_;
    std::vector<Entity> buffer_;
};

}  // namespace engine::ecs
