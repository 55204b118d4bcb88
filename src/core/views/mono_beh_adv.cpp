/*
 * Ties a scene behaviour's lifetime to its entity's from either end. Each Init links through
 * LinkEntity first and then writes identity components, so a refused link throws before the entity
 * is touched. Entity death arrives from the registry through EntityDestroyed, while object death
 * starts in OnDestroy; the linked_ flag keeps one from setting off the other again.
 */
#include "core/views/mono_beh_adv.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"

ViewRegistry& MonoBehAdv::registry() const {
    return world().service<ViewRegistry>();
}

void MonoBehAdv::Bind(engine::FieldBinder& binder) {
    binder.Field("isPoolObject", isPoolObject);
}

void MonoBehAdv::LinkEntity(ViewContext context, engine::ecs::EntityId entity) {
    if (linked_)
        throw ViewLinkError("the scene object \"" + object().name() + "\" is already linked to an entity");
    // Link throws for a null or taken entity, so the fields below change only after it succeeds.
    registry().Link(*this, context, entity);
    linked_ = true;
    linkedContext_ = context;
    linkedEntity_ = entity;
}

void MonoBehAdv::EntityDestroyed(engine::ecs::EntityId entity) {
    // The registry has already emptied its entry. Clearing the flag first makes OnDestroyEntity
    // skip Unlink, and a later OnDestroy leave the dying entity alone.
    linked_ = false;
    OnDestroyEntity(entity);
}

void MonoBehAdv::OnDestroyEntity(engine::ecs::EntityId) {
    // Still true only when this is called directly rather than through EntityDestroyed.
    if (linked_) {
        registry().Unlink(*this, linkedContext_, linkedEntity_);
        linked_ = false;
    }
    if (auto* tweens = world().TryService<engine::TweenManager>())
        tweens->KillTarget(transform().id(), false);
    if (!isPoolObject)
        world().Destroy(object());
}

void MonoBehAdvGame::Init(GameEntity entity) {
    LinkEntity(ViewContext::Game, entity.id());
    gameEntity_ = entity;
    entity.AddTransform(engine::Ref<engine::SceneTransform>(&transform()));
    entity.AddHashCode(object().id());
}

void MonoBehAdvGame::OnDestroy() {
    if (linked() && gameEntity_.alive())
        gameEntity_.Destroy();
}

void MonoBehAdvGameLevelCleanup::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    // MonoBehAdvGame::Init leaves isPoolObject as it was, so a pooled object gets false here.
    entity.isGameLevelCleanup(!isPoolObject);
}

void MonoBehAdvGameLevelPoolObject::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    isPoolObject = true;
    entity_ = entity;
    entity.isGameLevelCleanup(true);
    entity.isPoolObject(true);
}

void MonoBehAdvMeta::Init(MetaEntity entity) {
    LinkEntity(ViewContext::Meta, entity.id());
    metaEntity_ = entity;
    entity.AddHashCode(object().id());
}

void MonoBehAdvUi::Init(UiEntity entity) {
    LinkEntity(ViewContext::Ui, entity.id());
    uiEntity_ = entity;
    entity.AddRectTransform(engine::Ref<engine::UiRect>(object().GetBehaviour<engine::UiRect>()));
    entity.AddHashCode(object().id());
}
