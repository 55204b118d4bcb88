/*
 * Shows the guidance pointers by copying entity state onto scene objects. A ground arrow creates
 * its own entity in Link from its scene placement, while the vertical pointer is handed one
 * through Init. Later changes of position, rotation and enabled state arrive as listener calls,
 * which write them straight to the transform or the active flag. The views own their looping
 * tweens and kill them before a restart and on destruction.
 */
#include "game/levels/tutorial/arrow_pointer_views.h"

#include "core/configs/game_config.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

void ArrowPointerView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("ArrowType", ArrowType);
    b.Field("Offset", Offset);
    b.Field("Distance", Distance);
    b.Field("TweenMovementEndValue", TweenMovementEndValue);
    b.Field("TweenTime", TweenTime);
    b.Field("TweenEaseMode", TweenEaseMode);
}

// Each call makes a new entity, so the caller must check linked() first, as the base arrow's
// initialising system does. The listeners are what bring later changes of the entity back to this
// view.
GameEntity ArrowPointerView::Link(GameContext& game) {
    GameEntity arrow = game.CreateEntity();
    Init(arrow);
    arrow.isArrowPointer(true);
    arrow.AddPosition(transform().position());
    arrow.AddRotation(transform().rotation());
    arrow.AddArrowPointerType(ArrowType);
    arrow.AddArrowPointerDistance(Distance);
    arrow.AddArrowPointerOffset(Offset);
    arrow.AddArrowPointerEnabled(true);
    arrow.AddPositionListener(*this);
    arrow.AddRotationListener(*this);
    arrow.AddArrowPointerEnabledListener(*this);
    return arrow;
}

void ArrowPointerView::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}

void ArrowPointerView::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
}

void ArrowPointerView::OnArrowPointerEnabled(GameEntity, bool value) {
    object().SetActive(value);
}

void ArrowPointerForBaseView::OnVerticalShowOnBaseArrow(GameEntity) {
    // The old loop is ended first, so a repeated event does not leave two tweens moving the same
    // axis.
    bob_.Kill();
    auto& tweens = world().service<engine::TweenManager>();
    bob_ = engine::tweens::MoveAxis(tweens, transform(), engine::tweens::kAxisY, TweenMovementEndValue, TweenTime,
                                    TweenEaseMode)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetLink(engine::Ref<engine::Object>(&object()));
}

void ArrowPointerForBaseView::OnDestroy() {
    bob_.Kill();
    ArrowPointerView::OnDestroy();
}

void VerticalPointerView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("ArrowType", ArrowType);
    b.Field("duration", duration);
    b.Field("deltaY", deltaY);
    b.Field("ease", ease);
}

void VerticalPointerView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    bounce_.Kill();
    auto& tweens = world().service<engine::TweenManager>();
    // The pointer's own place follows the target, so the bob moves its body; a bare pointer bobs itself.
    engine::SceneTransform& body = transform().childCount() > 0 ? transform().child(0) : transform();
    // The move is relative and local: with deltaY 0.5, a body resting at local y 1.0 swings down
    // to 0.5 and back, wherever the pointer itself is placed.
    bounce_ = engine::tweens::MoveAxis(tweens, body, engine::tweens::kAxisY, -deltaY, duration, ease,
                                       engine::tweens::Space::Local)
                  .SetRelative(true)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetLink(engine::Ref<engine::Object>(&object()));
    bounce_.Pause();
    bounce_.Play();
}

void VerticalPointerView::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}

void VerticalPointerView::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
}

void VerticalPointerView::OnArrowPointerEnabled(GameEntity, bool value) {
    object().SetActive(value);
}

// Holds the body at whatever point of the swing it has reached. The removal handler below resumes
// the bob and leaves visibility alone.
void VerticalPointerView::OnArrowPointerForStarterMoneyEnabled(GameEntity) {
    object().SetActive(true);
    bounce_.Pause();
}

void VerticalPointerView::OnArrowPointerForStarterMoneyEnabledRemoved(GameEntity) {
    bounce_.Play();
}

void VerticalPointerView::OnVerticalPointerEnabled() {
    object().SetActive(true);
    bounce_.Play();
}

bool VerticalPointerView::bouncing() const {
    return bounce_.IsPlaying();
}

void VerticalPointerView::OnDestroy() {
    bounce_.Kill();
    MonoBehAdvGame::OnDestroy();
}
