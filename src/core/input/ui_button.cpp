/*
 * Turns a press on an engine button into a flag on a fresh Input entity. Awake hooks the pointer
 * handlers, the handler that matches reactOn calls Reaction, and Reaction looks the configured
 * name up in the Input registry through Index.
 */
#include "core/input/ui_button.h"

#include <string_view>

#include "core/views/view_registry.h"
#include "engine/core/log.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

void UIButton::Bind(engine::FieldBinder& binder) {
    binder.Field("componentName", componentName);
    binder.Field("reactOn", reactOn);
}

int UIButton::Index() const {
    if (componentName.empty())
        return 0;
    // The result is shifted by one so that 0 can mean not found: a flag in slot 4 gives 5.
    const engine::ecs::ContextInfo& registry = InputContextInfo();
    for (int slot = 0; slot < registry.slotCount; ++slot)
        if (componentName == registry.slots[slot].name)
            return slot + 1;
    return 0;
}

void UIButton::Awake() {
    auto* button = object().GetBehaviour<engine::UiButton>();
    if (button == nullptr)
        button = &object().AddBehaviour<engine::UiButton>();
    // The handlers outlive nothing: they hold the button weakly.
    engine::Ref<UIButton> self(this);
    // Handlers are appended, so others on the same button keep working, but running this twice
    // would raise two entities per press.
    button->onPointerDown.push_back([self] {
        if (UIButton* live = self.get())
            live->OnPointerDown({});
    });
    button->onPointerUp.push_back([self] {
        if (UIButton* live = self.get())
            live->OnPointerUp({});
    });
}

void UIButton::OnPointerDown(const engine::PointerEvent&) {
    if (reactOn == UIButtonActionType::PointerDown)
        Reaction();
}

void UIButton::OnPointerUp(const engine::PointerEvent&) {
    if (reactOn == UIButtonActionType::PointerUp)
        Reaction();
}

void UIButton::Reaction() {
    // Index returns 0 for an empty name as well; testing it first gives that case its own message.
    if (componentName.empty()) {
        engine::Log::Error("{}", kMissingComponent);
        return;
    }
    const int index = Index();
    const engine::ecs::ContextInfo& registry = InputContextInfo();
    // Only the registry's flags are valid settings; anything else raises nothing and says so.
    if (index == 0 || !registry.slots[index - 1].isFlag) {
        engine::Log::Error("button \"{}\": \"{}\" is not a flag of the Input context", object().name(), componentName);
        return;
    }
    // Nothing is created until the name has passed both checks.
    InputContext& input = world().service<ViewRegistry>().contexts().input;
    _inputEntity = input.CreateEntity();
    input.SetFlag(_inputEntity.id(), index - 1, true);
}
