/*
 * Subscribes a stack's view to its entity's scale and local position, and passes each reported
 * value on to the pillar's transform.
 */
#include "game/base/money/money_stack.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"

void MoneyStack::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.AddScaleListener(*this);
    entity.AddLocalPositionListener(*this);
}

void MoneyStack::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("pillar", pillar);
    binder.Field("pillarSize", pillarSize);
}

void MoneyStack::OnScale(GameEntity, const engine::Vec3& value) {
    // The pillar is optional: without one the value is dropped, not kept for a pillar bound later.
    if (engine::SceneObject* p = pillar.get())
        p->transform().SetLocalScale(value);
}

void MoneyStack::OnLocalPosition(GameEntity, const engine::Vec3& value) {
    if (engine::SceneObject* p = pillar.get())
        p->transform().SetLocalPosition(value);
}
