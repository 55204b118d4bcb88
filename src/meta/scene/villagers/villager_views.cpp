/*
 * Ties the villager scene objects to the entities the villager systems work on: the holder, the
 * route container and the figure each store a reference to themselves in a component, and the
 * systems' groups find them by it. A figure also listens to its entity's visibility, which shows
 * or hides its model.
 */
#include "meta/scene/villagers/villager_views.h"

#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/field_binder.h"

void MetaVillagersContainer::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.AddVillagerContainer(engine::Ref<MetaVillagersContainer>(this));
}

void PatrolRoutine::Bind(engine::FieldBinder& binder) {
    binder.Field("Points", Points);
}

void PatrolCheckPoint::Bind(engine::FieldBinder& binder) {
    binder.Optional(
        "NextPatrolCheckPoints", NextPatrolCheckPoints,
        "the game never reads it: it only says where a route goes on from here, for whoever lays routes out");
}

void PatrolCheckPointContainer::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("Routines", Routines);
}

void PatrolCheckPointContainer::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.AddPatrolCheckPointContainer(engine::Ref<PatrolCheckPointContainer>(this));
}

void MetaVillagerView::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("ModelRootGO", ModelRootGO);
    binder.Field("AppearanceVFX", AppearanceVFX);
}

void MetaVillagerView::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.AddVillagerView(engine::Ref<MetaVillagerView>(this));
    entity.AddVisibilityListener(*this);
}

// The puff plays only on showing; hiding just switches the model off. Without an effect the model
// is still shown.
void MetaVillagerView::OnVisibility(MetaEntity, bool value) {
    if (value && AppearanceVFX)
        AppearanceVFX->Play();
    scene_parts::Show(ModelRootGO, value);
}

// Zero without an effect, so the next figure in the queue does not wait for this one.
float MetaVillagerView::appearanceDuration() const {
    return AppearanceVFX ? AppearanceVFX->duration() : 0.0f;
}
