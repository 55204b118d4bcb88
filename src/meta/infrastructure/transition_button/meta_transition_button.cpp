/*
 * Links the button to its UI entity, raises the State flag Meta on a press, and slides the button
 * when the entity's SetActive changes. Init builds a single paused tween from the shown place to
 * the hidden one, and OnSetActive only plays it one way or the other, so Init has to come first.
 * ShownCentre relies on the place recorded in Init.
 */
#include "meta/infrastructure/transition_button/meta_transition_button.h"

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

void MetaTransitionButton::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("Button", Button);
    b.Field("NotificationImage", NotificationImage);
}

void MetaTransitionButton::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUiSetActiveListener(*this);
    entity.AddUiFunctionalityListener(*this);
    entity.AddMetaTransitionButton(engine::Ref<MetaTransitionButton>(this));
    if (engine::UiButton* button = Button.get())
        button->onClick.push_back([this] {
            // The state entity is looked up at each press rather than kept; without one the press
            // does nothing.
            StateEntity app = registry().contexts().state.appStateEntity();
            if (!app.null())
                app.isMeta(true);
        });
    // Hidden, the button waits beside its place by a little more than its own width.
    if (engine::UiRect* rect = object().GetBehaviour<engine::UiRect>()) {
        // Whatever position the rect has at Init counts as the shown one, so nothing may move it
        // before this.
        const engine::Vec2 shown = rect->anchoredPosition();
        shownPosition_ = shown;
        // A laid-out width of zero falls back to sizeDelta. With shown x 100 and width 200, the
        // hidden x is 100 - 240 = -140.
        const float width = rect->size().x > 0 ? rect->size().x : rect->sizeDelta().x;
        engine::Ref<engine::UiRect> handle(rect);
        _moveGridTween = engine::tweens::MoveAnchored(
                             world().service<engine::TweenManager>(),
                             [handle] { return handle ? handle->anchoredPosition() : engine::Vec2{}; },
                             [handle](engine::Vec2 v) {
                                 if (handle)
                                     handle->SetAnchoredPosition(v);
                             },
                             {shown.x - 1.2f * width, shown.y}, 0.2f, engine::Ease::Linear)
                             .SetUnscaled(true)
                             .SetAutoKill(false);
        _moveGridTween.Pause();
    }
}

void MetaTransitionButton::OnSetActive(UiEntity, bool value) {
    if (value)
        _moveGridTween.PlayBackwards();
    else
        _moveGridTween.PlayForward();
}

// Adds the slide still to go to the present centre: shown at x 100 but now at -20, a centre of 300
// gives 420. Without a rect the result is the origin.
engine::Vec3 MetaTransitionButton::ShownCentre() const {
    const engine::UiRect* rect = object().GetBehaviour<engine::UiRect>();
    if (rect == nullptr)
        return {};
    const engine::Rect bounds = rect->CanvasBounds();
    const engine::Vec2 away = shownPosition_ - rect->anchoredPosition();
    return {bounds.x + bounds.width * 0.5f + away.x, bounds.y + bounds.height * 0.5f + away.y, 0};
}

void MetaTransitionButton::OnFunctionality(UiEntity, bool value) {
    scene_parts::SetInteractable(Button, value);
}

void MetaTransitionButton::OnDestroy() {
    // With auto-kill off the tween stays after it finishes, so it has to be ended here.
    _moveGridTween.Kill();
    UIElement::OnDestroy();
}
