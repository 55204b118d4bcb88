#include "engine/ecs/entity.h"

#include <algorithm>

namespace engine::ecs {

void EntityBase::AddListener(int slot, ErasedListener listener) const {
    // The list is written into the record the write takes, which keeps its room from its last use, so a listener
    // added to a pooled record takes no memory.
    const ListenerList* held = HasSlot(slot) ? &static_cast<const ListenerRecord*>(GetSlot(slot))->value : nullptr;
    const ReplaceWrite write = BeginReplace(slot);
    ListenerList& list = static_cast<ListenerRecord*>(write.record)->value;
    if (!write.inPlace) {
        if (held != nullptr)
            list = *held;
        else
            list.clear();
    }
    list.push_back(std::move(listener));
    CommitReplace(slot, write);
}

void EntityBase::RemoveListener(int slot, const void* target, bool removeComponentWhenEmpty) const {
    ListenerList list = static_cast<const ListenerRecord*>(GetSlot(slot))->value;
    auto it = std::find_if(list.begin(), list.end(), [&](const ErasedListener& l) { return l.target == target; });
    if (it != list.end())
        list.erase(it);
    if (removeComponentWhenEmpty && list.empty()) {
        RemoveSlot(slot);
        return;
    }
    const ReplaceWrite write = BeginReplace(slot);
    static_cast<ListenerRecord*>(write.record)->value = std::move(list);
    CommitReplace(slot, write);
}

}  // namespace engine::ecs
