#include "engine/ui/button.h"

#include "engine/ui/canvas.h"

namespace engine {

void UiButton::Bind(FieldBinder& b) {
    b.Field("interactable", interactable);
}

bool UiButton::IsInteractable() const {
    return interactable && EffectiveGroupState(object()).interactable;
}

void UiButton::Run(const std::vector<Handler>& handlers) {
    // A handler may add or clear handlers; run the ones present at the tap.
    auto copy = handlers;
    for (auto& handler : copy)
        if (handler)
            handler();
}

void UiButton::Click() {
    if (IsInteractable())
        Run(onClick);
}

void UiButton::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    Run(onPointerDown);
}

void UiButton::OnPointerUp(const PointerEvent&) {
    bool was = pressed_;
    pressed_ = false;
    if (was)
        Run(onPointerUp);
}

void UiButton::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine
