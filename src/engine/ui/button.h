#pragma once
// A button: calls its click handlers when pressed and released over it while interactable.
// Handlers are added in code; data sets only whether it is interactable.

#include <functional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/pointer.h"

namespace engine {

class UiButton final : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    using Handler = std::function<void()>;

    bool interactable = true;
    std::vector<Handler> onClick;
    std::vector<Handler> onPointerDown;
    std::vector<Handler> onPointerUp;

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
    static void Run(const std::vector<Handler>& handlers);
    bool pressed_ = false;
};

}  // namespace engine
