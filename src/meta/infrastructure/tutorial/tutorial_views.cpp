/*
 * Moves the tutorial's hand and the mask's hole to a target on the canvas, and turns a click in
 * the hole into a click event on the mask's entity. A new TargetPosition on the entity starts the
 * move, and SetActive switches the whole object on or off. The hand's pulse and ring rest during a
 * move and restart at its end, while the mask ignores clicks until its own move is over. The
 * tweens use unscaled time, so they run on while the game's time is stopped.
 */
#include "meta/infrastructure/tutorial/tutorial_views.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace MetaInfrastructure::Tutorial {

engine::Tween MoveCentreTo(engine::TweenManager& tweens, engine::UiRect& rect, engine::Vec3 target, float duration) {
    const engine::Rect bounds = rect.CanvasBounds();
    const engine::Vec2 centre{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
    // Shifting by the difference between centres works whatever the rect's pivot and anchors are.
    // A centre at x 300, a target at 420 and an anchored x of 50 end at 170.
    const engine::Vec2 end = rect.anchoredPosition() + (engine::Vec2{target.x, target.y} - centre);
    // The tween may outlast the rect; through the handle its setter then does nothing.
    engine::Ref<engine::UiRect> handle(&rect);
    return engine::tweens::MoveAnchored(
               tweens, [handle] { return handle ? handle->anchoredPosition() : engine::Vec2{}; },
               [handle](engine::Vec2 v) {
                   if (handle)
                       handle->SetAnchoredPosition(v);
               },
               end, duration, engine::Ease::OutQuad)
        .SetUnscaled(true);
}

engine::Vec3 CanvasCentre(const engine::UiRect& rect) {
    const engine::Rect bounds = rect.CanvasBounds();
    return {bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f, 0};
}

void TutorialHandLook::BindLook(engine::FieldBinder& b) {
    b.Field("CircleImage", CircleImage);
    b.Field("HandTargetScaleValue", HandTargetScaleValue);
    b.Field("HandScaleDuration", HandScaleDuration);
    b.Field("CircleImageTargetScaleValue", CircleImageTargetScaleValue);
    b.Field("CircleImageScaleDuration", CircleImageScaleDuration);
    b.Field("MovementTime", MovementTime);
}

void TutorialHandMotion::Build(engine::TweenManager& tweens, engine::SceneTransform& hand, const TutorialHandLook& look,
                               Mark mark) {
    // Has to be set before the first call of Marked, which reads it.
    mark_ = mark;
    // Grows to the target scale and shrinks back without end. It is left paused here, and the end
    // of a movement starts it.
    pulse_ = engine::tweens::Scale(tweens, hand, engine::Vec3{look.HandTargetScaleValue}, look.HandScaleDuration,
                                   engine::Ease::OutQuad)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetAutoKill(false);
    Marked(pulse_).Pause();
    if (engine::UiImage* circle = look.CircleImage.get()) {
        engine::SceneTransform& ring = circle->transform();
        // From zero the ring stays unseen until the first movement ends, and each loop then grows
        // it from nothing again.
        ring.SetLocalScale(engine::Vec3{0});
        ring_ = engine::tweens::Scale(tweens, ring, engine::Vec3{look.CircleImageTargetScaleValue},
                                      look.CircleImageScaleDuration, engine::Ease::OutQuad)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetAutoKill(false);
        Marked(ring_).Pause();
    }
}

void TutorialHandMotion::MoveTo(engine::TweenManager& tweens, engine::SceneObject& hand, engine::Vec3 target,
                                float seconds) {
    pulse_.Pause();
    ring_.Pause();
    // A movement still under way is dropped, so that two tweens do not pull the same rect to
    // different places.
    movement_.Kill();
    engine::UiRect* rect = hand.GetBehaviour<engine::UiRect>();
    if (rect == nullptr)
        return;
    // The callback holds this object's address, so the object must not be moved or destroyed
    // before Kill has ended the movement.
    movement_ = MoveCentreTo(tweens, *rect, target, seconds).OnComplete([this] {
        pulse_.Restart();
        ring_.Restart();
    });
    Marked(movement_);
}

// The mark is optional; without one the tween is only put on unscaled time.
engine::Tween& TutorialHandMotion::Marked(engine::Tween& tween) const {
    tween.SetUnscaled(true);
    return mark_ != nullptr ? mark_(tween) : tween;
}

void TutorialHandMotion::Kill() {
    pulse_.Kill();
    ring_.Kill();
    movement_.Kill();
}

void TutorialHandView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    BindLook(b);
}

void TutorialHandView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUiTargetPositionListener(*this);
    entity.AddUiSetActiveListener(*this);
    entity.isTutorialHand(true);
    // Build reads the scales and durations that Bind registers, so the fields must be filled in by
    // now.
    motion_.Build(world().service<engine::TweenManager>(), transform(), *this);
}

void TutorialHandView::OnTargetPosition(UiEntity, const engine::Vec3& value) {
    motion_.MoveTo(world().service<engine::TweenManager>(), object(), value, MovementTime);
}

void TutorialHandView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void TutorialHandView::OnDestroy() {
    // The pulse and ring loop forever and would not end by themselves.
    motion_.Kill();
    UIElement::OnDestroy();
}

void TutorialMask::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("MaskTransform", MaskTransform);
    b.Field("MovementTime", MovementTime);
}

void TutorialMask::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUiTargetPositionListener(*this);
    entity.AddUiSetActiveListener(*this);
    entity.isTutorialMask(true);
}

void TutorialMask::OnTargetPosition(UiEntity, const engine::Vec3& value) {
    engine::UiRect* hole = MaskTransform.get();
    if (hole == nullptr)
        return;
    // Closes the hole to clicks until the move completes. A new target on the way replaces the
    // move and starts from where the hole has got to.
    moving_ = true;
    movement_.Kill();
    movement_ = MoveCentreTo(world().service<engine::TweenManager>(), *hole, value, MovementTime).OnComplete([this] {
        moving_ = false;
    });
}

void TutorialMask::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

// Both points are brought into the mask's own space before they are compared. The limit is a
// circle round the hole's centre with a radius of about 0.71 of its width: a width of 200 accepts
// up to about 141, which is as far as the corners of a square hole.
bool TutorialMask::InsideHole(engine::Vec2 canvasPoint) const {
    const engine::UiRect* own = object().GetBehaviour<engine::UiRect>();
    const engine::UiRect* hole = MaskTransform.get();
    if (own == nullptr || hole == nullptr)
        return false;
    const engine::Vec3 centre = CanvasCentre(*hole);
    const engine::Vec2 p = own->CanvasToLocal({centre.x, centre.y});
    const engine::Vec2 q = own->CanvasToLocal(canvasPoint);
    const float w = hole->size().x;
    const engine::Vec2 d = p - q;
    return d.x * d.x + d.y * d.y <= w * w * 0.5f;
}

// Only raises the flag on the mask's entity; putting the pointers away and entering the village is
// left to the system that reacts to it. The link is checked first because the entity is needed for
// that.
void TutorialMask::OnPointerClick(const engine::PointerEvent& event) {
    if (moving_ || !linked() || !event.onCanvas)
        return;
    if (InsideHole(event.canvasPosition))
        uiEntity().isTutorialMaskClickEvent(true);
}

void TutorialMask::OnDestroy() {
    // The completion callback writes to this mask, so the movement must end before the mask does.
    movement_.Kill();
    UIElement::OnDestroy();
}

}  // namespace MetaInfrastructure::Tutorial
