#pragma once
// Showing a part, writing a label and enabling a button through a reference that may be empty or gone: a view's
// parts are bound from scene data, and a template may leave one out.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

namespace scene_parts {

// A scene object, or the object of a behaviour, shown or hidden.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* live = part.get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            live->SetActive(shown);
        else
            live->object().SetActive(shown);
    }
}

// Any label that keeps its line as `text`: the interface's texts and the boot scene's label.
template <class Label>
void SetText(const engine::Ref<Label>& label, std::string text) {
    if (Label* live = label.get())
        live->text = std::move(text);
}

inline void SetInteractable(const engine::Ref<engine::UiButton>& button, bool interactable) {
    if (engine::UiButton* live = button.get())
        live->interactable = interactable;
}

}  // namespace scene_parts
