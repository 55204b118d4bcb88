#pragma once
// The scene object of an entity's rect, which the interface views and rules share.

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace ui_tools {

// The scene object of an entity's rect, when it has one.
template <class E>
engine::SceneObject* ObjectOf(E entity) {
    if (!entity.hasRectTransform())
        return nullptr;
    engine::UiRect* rect = entity.rectTransform().value.get();
    return rect == nullptr ? nullptr : &rect->object();
}

}  // namespace ui_tools
