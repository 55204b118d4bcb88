#pragma once
// The game screen's button into the village. It slides out sideways while hidden and back while shown; a press
// sets the State flag Meta.

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"

namespace engine {
class UiButton;
class UiImage;
}  // namespace engine

class MetaTransitionButton : public UIElement, public IUiSetActiveListener, public IUiFunctionalityListener {
public:
    engine::Ref<engine::UiButton> Button;
    engine::Ref<engine::UiImage> NotificationImage;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;

    void OnSetActive(UiEntity entity, bool value) override;
    void OnFunctionality(UiEntity entity, bool value) override;

    // The canvas point at the centre of the button where it stands when shown, also while it is still sliding in.
    engine::Vec3 ShownCentre() const;

protected:
    void OnDestroy() override;

private:
    engine::Tween _moveGridTween;
    engine::Vec2 shownPosition_{0};
};
