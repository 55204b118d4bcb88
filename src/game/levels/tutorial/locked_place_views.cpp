/*
 * Animates the board on a locked place by scale tweens. Init marks the entity and registers the
 * view for Unwrap, after which OnUnwrap sizes the board from the value, while ShowPlace grows a
 * separate object. Both tween handles are kept as fields so that OnDestroy can end them.
 */
#include "game/levels/tutorial/locked_place_views.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"

void LockedPlacesWrapObjectView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("targetPlaceAnimationGO", targetPlaceAnimationGO);
    b.Field("endPlaceScaleValue", endPlaceScaleValue);
    b.Field("scalePlaceAnimationTime", scalePlaceAnimationTime);
    b.Field("LevelRequirements", LevelRequirements);
}

void LockedPlacesWrapObjectView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isLockedPlace(true);
    entity.AddUnwrapListener(*this);
    entity.AddUnwrap(true);
}

// True scales the board to 1 and false to 0, within half a second from its present size. The
// running tween is killed first, since two would pull at the same transform.
void LockedPlacesWrapObjectView::OnUnwrap(GameEntity, bool value) {
    scale_.Pause();
    scale_.Kill();
    const float size = value ? 1.0f : 0.0f;
    scale_ = engine::tweens::Scale(world().service<engine::TweenManager>(), transform(), {size, size, size}, 0.5f,
                                   engine::Ease::OutQuad)
                 .SetLink(engine::Ref<engine::Object>(&object()));
    scale_.Restart();
}

void LockedPlacesWrapObjectView::ShowPlace() {
    engine::SceneObject* place = targetPlaceAnimationGO.get();
    if (place == nullptr)
        return;
    place->SetActive(true);
    place->transform().SetLocalScale({0, 0, 0});
    // Auto-kill is off so that the finished tween survives and later calls replay it; the end
    // scale and time are therefore those of the first call.
    if (!place_) {
        place_ = engine::tweens::Scale(world().service<engine::TweenManager>(), place->transform(), endPlaceScaleValue,
                                       scalePlaceAnimationTime, engine::Ease::OutQuad)
                     .SetAutoKill(false)
                     .SetLink(engine::Ref<engine::Object>(place));
    }
    place_.Restart();
}

void LockedPlacesWrapObjectView::OnDestroy() {
    scale_.Kill();
    place_.Kill();
    MonoBehAdvGame::OnDestroy();
}

void FutureStateView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("LevelRequirements", LevelRequirements);
}
