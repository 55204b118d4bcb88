/*
 * Links the chest and skin object views to their scene fields and copies position and rotation
 * records onto their transforms. The chest view also deals out its spawn points in turn, with
 * next_ remembering the place between calls.
 */
#include "game/base/chests/chest_money_pack_view.h"

#include "core/common/detection_area.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"

void ChestMoneyPackView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGameLevelCleanup::Bind(binder);
    binder.Field("ChestCup", ChestCup);
    binder.Field("SpawnPoints", SpawnPoints);
    binder.Field("ChestBlink", ChestBlink);
    binder.Field("DetectionArea", detectionArea);
}

void ChestMoneyPackView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
}

// Three points come out as 0, 1, 2, 0 and so on. The empty check also protects the modulo below
// from a zero size.
engine::Vec3 ChestMoneyPackView::GetSpawnPoint() {
    if (SpawnPoints.empty())
        return transform().position();
    engine::SceneTransform* point = SpawnPoints[next_].get();
    // The place moves on before the null test, so a missing point costs one turn and cannot block
    // the cycle.
    next_ = (next_ + 1) % SpawnPoints.size();
    return point != nullptr ? point->position() : transform().position();
}

void ChestMoneyPackView::OnPosition(GameEntity, const engine::Vec3& value) {
    object().transform().SetPosition(value);
}

void ChestMoneyPackView::OnOpen(GameEntity) {
    if (engine::ParticleEffect* blink = ChestBlink.get())
        blink->Stop();
}

// Hiding an emptied chest is done by DestoryChestAfterEmptyItSystem, so nothing is left to do
// here.
void ChestMoneyPackView::OnChestIsEmpty(GameEntity) {}

void ObjectForChestView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGameLevelCleanup::Bind(binder);
    binder.Field("detectionAreaBound", detectionAreaBound);
    binder.Field("jumpPower", jumpPower);
    binder.Field("jumpQuantity", jumpQuantity);
    binder.Field("jumpAnimationDuration", jumpAnimationDuration);
}

void ObjectForChestView::OnPosition(GameEntity, const engine::Vec3& value) {
    object().transform().SetPosition(value);
}
void ObjectForChestView::OnRotation(GameEntity, const engine::Quat& value) {
    object().transform().SetRotation(value);
}
void ObjectForChestView::OnLocalPosition(GameEntity, const engine::Vec3& value) {
    object().transform().SetLocalPosition(value);
}
void ObjectForChestView::OnLocalRotation(GameEntity, const engine::Quat& value) {
    object().transform().SetLocalRotation(value);
}
