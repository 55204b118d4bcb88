#pragma once
// Small helpers the interface views and rules share: showing or hiding the scene object behind a reference, writing
// a label that may be gone, and the scene object of an entity's rect.

#include <string>
#include <type_traits>
#include <utility>

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace ui_tools {

template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
    if (T* target = ref.get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            target->SetActive(active);
        else
            target->object().SetActive(active);
    }
}

inline void SetText(const engine::Ref<engine::UiText>& label, std::string text) {
    if (engine::UiText* live = label.get())
        live->text = std::move(text);
}

// The scene object of an entity's rect, when it has one.
template <class E>
engine::SceneObject* ObjectOf(E entity) {
    if (!entity.hasRectTransform())
        return nullptr;
    engine::UiRect* rect = entity.rectTransform().value.get();
    return rect == nullptr ? nullptr : &rect->object();
}

}  // namespace ui_tools
