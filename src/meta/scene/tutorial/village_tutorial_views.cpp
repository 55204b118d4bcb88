/*
 * Drives the two moving pieces of the village tutorial, a pointing hand and a spotlight, from the
 * target position of the entity each is bound to. Init marks that entity and subscribes to its
 * target, after which each new position starts a movement towards it. The spotlight's tween moves
 * only a rectangle, which LateUpdate copies into the veil's hole. Both kill their movement before
 * the base class tears down.
 */
#include "meta/scene/tutorial/village_tutorial_views.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"

using MetaInfrastructure::Tutorial::MoveCentreTo;

void MetaTutorialHandView::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    BindLook(binder);
}

void MetaTutorialHandView::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.isTutorialHand(true);
    entity.AddMetaTargetPositionListener(*this);
    motion_.Build(world().service<engine::TweenManager>(), transform(), *this, &meta::VillageTween);
}

void MetaTutorialHandView::OnTargetPosition(MetaEntity, const engine::Vec3& value) {
    motion_.MoveTo(world().service<engine::TweenManager>(), object(), value, MovementTime);
}

void MetaTutorialHandView::OnDestroy() {
    motion_.Kill();
    MetaInterfaceElement::OnDestroy();
}

void MetaTutorialMask::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("MaskTransform", MaskTransform);
    binder.Field("Veil", Veil);
    binder.Field("MovementTime", MovementTime);
}

void MetaTutorialMask::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.isTutorialMask(true);
    entity.AddMetaTargetPositionListener(*this);
}

void MetaTutorialMask::OnTargetPosition(MetaEntity, const engine::Vec3& value) {
    engine::UiRect* hole = MaskTransform.get();
    if (hole == nullptr)
        return;
    // A new target can arrive while the last movement still runs; without the kill two tweens
    // would pull the same rectangle towards different points.
    movement_.Kill();
    movement_ = MoveCentreTo(world().service<engine::TweenManager>(), *hole, value, MovementTime);
    meta::VillageTween(movement_);
}

// The veil's hole follows the spotlight's rectangle, also while it moves.
void MetaTutorialMask::LateUpdate() {
    engine::SpotlightMask* veil = Veil.get();
    engine::UiRect* hole = MaskTransform.get();
    engine::UiRect* own = veil != nullptr ? veil->rect() : nullptr;
    if (own == nullptr || hole == nullptr)
        return;
    const engine::Vec3 centre = MetaInfrastructure::Tutorial::CanvasCentre(*hole);
    const engine::Rect local = own->localRect();
    // The hole is measured from the corner of the veil's own rectangle: if that starts at (-960,
    // -540), a point at local (0, 0) becomes a hole centre of (960, 540).
    veil->holeCenter = own->CanvasToLocal({centre.x, centre.y}) - engine::Vec2{local.x, local.y};
    // The spotlight opens and closes with the rectangle's scale.
    veil->holeSize = hole->size() * hole->transform().localScale().x;
}

void MetaTutorialMask::OnDestroy() {
    movement_.Kill();
    MetaInterfaceElement::OnDestroy();
}
