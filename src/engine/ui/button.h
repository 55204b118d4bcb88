#pragma once
// A button: calls its click handlers when pressed and released over it while interactable.
// Handlers are added in code, or named in data: {"target": <object>, "method": "Type.method"} calls a method that
// the behaviour registry knows on the first behaviour of the target object that has it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer.h"

namespace engine {

// A handler named in data.
struct BoundHandler {
    Ref<SceneObject> target;
    std::string method;
    void Bind(FieldBinder& binder);
};

class UiButton final : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    static constexpr StatedKind<UiButton> kKind{BehaviourKind::UiButton};
    BehaviourKind behaviourKind() const final { return kKind.kind; }
    using Handler = std::function<void()>;

    bool interactable = true;
    std::vector<Handler> onClick;
    std::vector<Handler> onPointerDown;
    std::vector<Handler> onPointerUp;
    // Named in data; they run after the code handlers of the same moment.
    std::vector<BoundHandler> boundOnClick;
    std::vector<BoundHandler> boundOnPointerDown;
    std::vector<BoundHandler> boundOnPointerUp;

    void Bind(FieldBinder& binder) override;

    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    // Held down right now; the drawing darkens and shrinks a pressed button.
    bool pressed() const { return pressed_; }

    // Runs the click handlers as a tap would (the interactable test included).
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    unsigned hooks() const override { return kNone; }
    void OnDisable() override { pressed_ = false; }

private:
    void Run(const std::vector<Handler>& handlers, const std::vector<BoundHandler>& bound);
    bool pressed_ = false;
};

}  // namespace engine
