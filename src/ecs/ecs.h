#pragma once
// What a game system file includes: the contexts, the walks of their groups, and each context's kept group.

#include "ecs/contexts.h"
#include "engine/ecs/members.h"

// A group kept with its context, one name for each context a rule keeps groups of (see engine::ecs::BoundGroup).
using AdvGroup = engine::ecs::BoundGroup<AdvContext>;
using AudioGroup = engine::ecs::BoundGroup<AudioContext>;
using GameGroup = engine::ecs::BoundGroup<GameContext>;
using MetaGroup = engine::ecs::BoundGroup<MetaContext>;
using UiGroup = engine::ecs::BoundGroup<UiContext>;

// The member of a kept group whose HashCode is `hash`, or a null handle: found by the hash code's index, then tested
// against the group, as a walk over the group would find it. `GetEntityWithHashCode` answers for any entity.
template <class C>
auto FindInGroup(const engine::ecs::BoundGroup<C>& group, int hash) {
    auto found = GetEntityWithHashCode(group.context(), hash);
    if (found.null() || !group.group().Contains(found.id()))
        return decltype(found){};
    return found;
}
