#pragma once
// The view bases: a scene behaviour bound to one entity of its context, both ways.
//
// Promises:
// - Init links the scene object to a fresh entity (once per binding) and gives the entity the object's identity:
//   HashCode is the scene object's engine id, never 0 or -1, and distinct among live objects.
// - When the entity is destroyed the view is unlinked, every tween on its transform is killed without completing,
//   and the scene object is destroyed unless it is a pool object, which survives for its pool to take back and
//   can be bound again.
// - A game view whose scene object is destroyed destroys its entity; a Ui or Meta view leaves its entity alive.
//   Neither side is ever destroyed twice.
// - The run's ViewRegistry (a world service) holds the links.

#include "core/views/view_registry.h"
#include "engine/scene/behaviour.h"

class IViewObject {
public:
    virtual ~IViewObject() = default;
    // The bound entity has been destroyed; the link is already gone when this runs.
    virtual void OnDestroyEntity(engine::ecs::EntityId entity) = 0;
};

class MonoBehAdv : public engine::Behaviour, public IViewObject {
public:
    // Set on the scene object, or by the code that takes the object from a pool.
    bool isPoolObject = false;

    bool linked() const { return linked_; }
    void Bind(engine::FieldBinder& binder) override;

    void OnDestroyEntity(engine::ecs::EntityId entity) override;

protected:
    // The part of Init that every base shares.
    void LinkEntity(ViewContext context, engine::ecs::EntityId entity);
    ViewRegistry& registry() const;
    unsigned hooks() const override { return kNone; }

private:
    friend class ViewRegistry;
    void EntityDestroyed(engine::ecs::EntityId entity);

    bool linked_ = false;
    ViewContext linkedContext_ = ViewContext::Game;
    engine::ecs::EntityId linkedEntity_;
};

class MonoBehAdvGame : public MonoBehAdv {
public:
    virtual void Init(GameEntity entity);
    GameEntity gameEntity() const { return gameEntity_; }

protected:
    void OnDestroy() override;

private:
    GameEntity gameEntity_;
};

// A view that the level loader clears with the level, unless it belongs to a pool.
class MonoBehAdvGameLevelCleanup : public MonoBehAdvGame {
public:
    void Init(GameEntity entity) override;
};

// A pooled view: it always belongs to the level and to its pool.
class MonoBehAdvGameLevelPoolObject : public MonoBehAdvGame {
public:
    void Init(GameEntity entity) override;
    GameEntity entity() const { return entity_; }

private:
    GameEntity entity_;
};

class MonoBehAdvMeta : public MonoBehAdv {
public:
    virtual void Init(MetaEntity entity);
    MetaEntity metaEntity() const { return metaEntity_; }

private:
    MetaEntity metaEntity_;
};

class MonoBehAdvUi : public MonoBehAdv {
public:
    virtual void Init(UiEntity entity);
    UiEntity uiEntity() const { return uiEntity_; }

private:
    UiEntity uiEntity_;
};
