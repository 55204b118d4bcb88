/*
 * Turns pointer events into calls of a button's handlers. A press is accepted only while the
 * button and the canvas groups above it are interactable, and is remembered until the release.
 * Press, release and click all go through one runner, which calls the handlers added in code first
 * and then those named in data.
 */
#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace engine {

void BoundHandler::Bind(FieldBinder& b) {
    b.Field("target", target);
    b.Field("method", method);
}

void UiButton::Bind(FieldBinder& b) {
    b.Field("interactable", interactable);
    b.Optional("onClick", boundOnClick, "a view may wire the button in code instead");
    b.Optional("onPointerDown", boundOnPointerDown, "a view may wire the button in code instead");
    b.Optional("onPointerUp", boundOnPointerUp, "a view may wire the button in code instead");
}

bool UiButton::IsInteractable() const {
    return interactable && EffectiveGroupState(object()).interactable;
}

void UiButton::Run(const std::vector<Handler>& handlers, const std::vector<BoundHandler>& bound) {
    // A handler may add or clear handlers; run the ones present at the tap.
    auto copy = handlers;
    // The copy matters because a handler that changes its own list would otherwise invalidate this
    // loop.
    for (auto& handler : copy)
        if (handler)
            handler();
    if (bound.empty())
        return;
    auto* registry = world().TryService<BehaviourRegistry>();
    for (BoundHandler handler : bound) {
        SceneObject* target = handler.target.get();
        // A missing registry, a target that is gone or an unknown method is logged, and the loop
        // goes on to the next handler.
        if (registry == nullptr || target == nullptr || !registry->InvokeMethod(handler.method, *target))
            Log::Error("button '{}': no behaviour on '{}' has the method '{}'", object().name(),
                       target != nullptr ? target->name() : std::string("(none)"), handler.method);
    }
}

void UiButton::Click() {
    if (IsInteractable())
        Run(onClick, boundOnClick);
}

void UiButton::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    Run(onPointerDown, boundOnPointerDown);
}

void UiButton::OnPointerUp(const PointerEvent&) {
    bool was = pressed_;
    pressed_ = false;
    // Only an accepted press gets its release. Interactability is not tested again, so a button
    // switched off while held still runs its release handlers.
    if (was)
        Run(onPointerUp, boundOnPointerUp);
}

void UiButton::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine
