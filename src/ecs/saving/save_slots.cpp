/*
 * Finds a component's save slot by scanning the table in order, so the first match wins.
 */
#include "ecs/saving/save_slots.h"

namespace ecs {

const SaveSlot* FindSaveSlot(std::span<const SaveSlot> slots, std::string_view fullClassName) {
    for (const SaveSlot& slot : slots)
        if (fullClassName == slot.fullClassName)
            return &slot;
    return nullptr;
}

}  // namespace ecs
