#pragma once
// Lists the screens and widgets of the interface that are bound to entities at start, in the order they bind.

#include <vector>

#include "core/views/ui_element.h"
#include "core/views/ui_screen.h"

class UIRootSchema : public engine::Behaviour {
public:
    std::vector<engine::Ref<UIScreen>> uiScreens;
    std::vector<engine::Ref<UIElement>> uiElements;

    const std::vector<engine::Ref<UIScreen>>& UIScreens() const { return uiScreens; }
    const std::vector<engine::Ref<UIElement>>& UIElements() const { return uiElements; }

    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};
