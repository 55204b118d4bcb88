#pragma once
// The unit model's view and pool, in the shape the bots use them, so the allied side builds and runs on its own.
// The unit model owns the full view (placement, hit flash, buff tweens, the sinking corpse); when both sides are
// together this file gives way to the model's own headers.

#include <functional>
#include <vector>

#include "core/tools/object_pool.h"
#include "core/views/mono_beh_adv.h"
#include "ecs/generated/components.h"
#include "engine/core/curve.h"

class AIBaseView;
class UnitAnimation;

class Unit : public MonoBehAdvGame {
public:
    engine::Ref<UnitAnimation> animations;
    engine::Ref<AIBaseView> aiBaseView;
    std::vector<int> health{1};
    std::vector<int> damage{1};
    float movementSpeed = 5;
    float acceleration = 10;
    float turningSpeed = 360;

    // Set by the spawner of a pooled warrior; runs once the corpse has sunk.
    std::function<void()> DeathCallback;

    void Bind(engine::FieldBinder& b) override;

    int Health(int level) const;
    int Damage(int level) const;
    virtual const engine::Curve* Accuracy() const { return nullptr; }

    virtual void OnAttack(GameEntity entity) { (void)entity; }
    virtual void OnDeath(GameEntity entity) { (void)entity; }
    virtual void OnBuffActivate(GameEntity entity) { (void)entity; }
    virtual void OnBuffDeactivate(GameEntity entity) { (void)entity; }
    virtual void WeaponLvlParticles() {}
    virtual void OnBotWithTwoSwords(GameEntity entity) { (void)entity; }
    virtual void OnBotWithTwoSwordsRemoved(GameEntity entity) { (void)entity; }
};

template <class T>
class ObjectPool : public GameLogic::ObjectPool<T> {
public:
    using GameLogic::ObjectPool<T>::ObjectPool;
};
