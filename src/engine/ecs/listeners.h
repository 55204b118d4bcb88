#pragma once
// Listener lists as listener components store them: weak references to views, one list type for every
// listener interface so that hundreds of interfaces cost no template code each.
//
// Promise: a listener must be an engine::Object (a view); the list keeps only its anchor, so a destroyed view is
// skipped rather than called. Listeners may register or unregister during a call: events call a lone listener
// straight from the list and read it no more after the call, and several from a copy.

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine::ecs {

struct ErasedListener {
    std::shared_ptr<engine::detail::Anchor> anchor;
    void* target = nullptr;  // the listener as its interface type
};

using ListenerList = std::vector<ErasedListener>;

// The record of every listener component.
struct ListenerRecord {
    // Made with room for a couple of listeners, so that an entity that a view listens to once or twice (a shot, a
    // hit) takes no memory for its list from a pooled record.
    ListenerRecord() { value.reserve(2); }
    ListenerList value;
};

// Raises EcsError when the listener is not an engine object.
ErasedListener MakeErasedListener(const engine::Object* object, void* target);

template <class I>
ErasedListener MakeListener(I& listener) {
    return MakeErasedListener(dynamic_cast<const engine::Object*>(&listener), &listener);
}

// The listener, or nullptr when its view has died since the list was copied.
template <class I>
I* LiveListener(const ErasedListener& listener) {
    if (!listener.anchor || listener.anchor->object == nullptr)
        return nullptr;
    return static_cast<I*>(listener.target);
}

}  // namespace engine::ecs
