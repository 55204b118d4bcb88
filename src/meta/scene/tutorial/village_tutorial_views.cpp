#include "meta/scene/tutorial/village_tutorial_views.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"

using MetaInfrastructure::Tutorial::MoveCentreTo;

void MetaTutorialHandView::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("CircleImage", CircleImage);
    binder.Field("HandTargetScaleValue", HandTargetScaleValue);
    binder.Field("HandScaleDuration", HandScaleDuration);
    binder.Field("CircleImageTargetScaleValue", CircleImageTargetScaleValue);
    binder.Field("CircleImageScaleDuration", CircleImageScaleDuration);
    binder.Field("MovementTime", MovementTime);
}

void MetaTutorialHandView::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.isTutorialHand(true);
    entity.AddMetaTargetPositionListener(*this);
    auto& tweens = world().service<engine::TweenManager>();
    const float grown = HandTargetScaleValue;
    handPulse_ =
        engine::tweens::Scale(tweens, transform(), engine::Vec3{grown}, HandScaleDuration, engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetAutoKill(false);
    meta::VillageTween(handPulse_).Pause();
    if (engine::UiImage* circle = CircleImage.get()) {
        engine::SceneTransform& ring = circle->transform();
        ring.SetLocalScale(engine::Vec3{0});
        circlePulse_ = engine::tweens::Scale(tweens, ring, engine::Vec3{CircleImageTargetScaleValue},
                                             CircleImageScaleDuration, engine::Ease::OutQuad)
                           .SetLoops(-1, engine::LoopType::Restart)
                           .SetAutoKill(false);
        meta::VillageTween(circlePulse_).Pause();
    }
}

void MetaTutorialHandView::OnTargetPosition(MetaEntity, const engine::Vec3& value) {
    handPulse_.Pause();
    circlePulse_.Pause();
    movement_.Kill();
    engine::UiRect* rect = object().GetBehaviour<engine::UiRect>();
    if (rect == nullptr)
        return;
    movement_ = MoveCentreTo(world().service<engine::TweenManager>(), *rect, value, MovementTime).OnComplete([this] {
        handPulse_.Restart();
        circlePulse_.Restart();
    });
    meta::VillageTween(movement_);
}

void MetaTutorialHandView::OnDestroy() {
    handPulse_.Kill();
    circlePulse_.Kill();
    movement_.Kill();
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
    veil->holeCenter = own->CanvasToLocal({centre.x, centre.y}) - engine::Vec2{local.x, local.y};
    // The spotlight opens and closes with the rectangle's scale.
    veil->holeSize = hole->size() * hole->transform().localScale().x;
}

void MetaTutorialMask::OnDestroy() {
    movement_.Kill();
    MetaInterfaceElement::OnDestroy();
}
