#pragma once
// Changing a component's record where it stands, telling nobody: no listener, group or reactive rule hears it,
// and the next save writes it as it now is. Only for a change that the game's design makes in place and says is
// not replaced; every other change goes through the entity's Replace or Edit, which are heard.
//
//   engine::ecs::EditUnheard<Counts>(context, entity, countsSlot, [](Counts& counts) { --counts.left; });
//
// Promise: raises MissingComponentError where the entity does not hold the slot, and refuses a slot with an entity
// index, whose upkeep needs every change of its key.

#include <string>

#include "engine/ecs/context.h"
#include "engine/ecs/errors.h"

namespace engine::ecs {

template <class Record, class Edit>
void EditUnheard(Context& context, EntityId entity, int slot, Edit&& edit) {
    void* held = context.HeldForReplace(entity, slot);
    if (held == nullptr && context.Has(entity, slot))
        throw EcsError("an unheard edit of an indexed component of " + context.Describe(entity));
    if (held == nullptr)
        context.ThrowMissing(entity, slot, "edit unheard");
    edit(*static_cast<Record*>(held));
}

}  // namespace engine::ecs
