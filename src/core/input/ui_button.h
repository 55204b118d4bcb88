#pragma once
// A button that calls no game code: a press raises the Input flag its settings name, on a new Input entity of the
// run's contexts, for the button systems to handle in the next pass (the entity lives one frame). It sits beside an
// engine::UiButton (added when the object has none) and reacts on pointer-up or pointer-down, as set.

#include <string>

#include "ecs/contexts.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer.h"

class UIButton : public engine::Behaviour {
public:
    static constexpr const char* kMissingComponent = "Отсутсвует компонент для кнопки";

    std::string componentName;
    UIButtonActionType reactOn = UIButtonActionType::PointerUp;

    // 1 + the flag's place in the Input registry; 0 when the name is empty or not there.
    int Index() const;
    InputEntity inputEntity() const { return _inputEntity; }

    void OnPointerDown(const engine::PointerEvent& event);
    void OnPointerUp(const engine::PointerEvent& event);
    void Reaction();

    void Bind(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    InputEntity _inputEntity;
};
