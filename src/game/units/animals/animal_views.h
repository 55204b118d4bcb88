#pragma once
// The animal companions' scene side: it mirrors the animal entity (pose, walk blend, shown or hidden, health bar,
// death) and plays the teleport that brings a stuck animal or one left behind at a level load to its goal.
// Each kind adds its own settings, which creation copies onto the entity.

#include <optional>

#include "core/views/mono_beh_adv.h"
#include "ecs/generated/components.h"
#include "engine/tween/tween.h"

class AnimalAnimation;
class AIBaseView;
class CameraFacingPiece;

namespace engine {
class ParticleEffect;
class UiImage;
}  // namespace engine

// The one place in the game scene where animals wait hidden and come from.
class AnimalStartPoint : public engine::Behaviour {
public:
    // The first marker of the world, found on first use.
    static engine::SceneTransform* Position(engine::World& world);

protected:
    unsigned hooks() const override { return kNone; }
};

class Animal : public MonoBehAdvGame,
               public IPositionListener,
               public IRotationListener,
               public IVelocityRatioListener,
               public IGameSetActiveListener,
               public IAnimalReachPlayerListener,
               public IAnimalTeleportListener,
               public IHealthListener,
               public IDeathListener,
               public IAnimalDieingFinishRemovedListener,
               public IUIBuffImageRotationListener,
               public IAnimalHBShowListener,
               public IAnimalHBHideListener {
public:
    engine::Ref<AnimalAnimation> animalAnimations;
    engine::Ref<AIBaseView> aiBaseView;
    float movementSpeed = 5;
    float acceleration = 10;
    float turningSpeed = 360;
    float stuckDelay = 1;
    float offset = 10;
    engine::Ref<engine::SceneObject> healthBar;
    engine::Ref<engine::UiImage> slider;
    engine::Ref<engine::ParticleEffect> SmokeBomb;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;

    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnVelocityRatio(GameEntity entity, float value) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnAnimalReachPlayer(GameEntity entity) override;
    void OnAnimalTeleport(GameEntity entity, const engine::Vec3& value) override;
    void OnHealth(GameEntity entity, int value) override;
    void OnDeath(GameEntity entity) override;
    void OnAnimalDieingFinishRemoved(GameEntity entity) override;
    void OnUIBuffImageRotation(GameEntity entity, const engine::Quat& value) override;
    void OnAnimalHBShow(GameEntity entity) override;
    void OnAnimalHBHide(GameEntity entity) override;

protected:
    unsigned hooks() const override { return kNone; }

private:
    engine::Tween& HealthBarTween();
    // What keeps the bar turned to the camera, on the bar itself; none on a kind without one.
    CameraFacingPiece* BarFacing() const;

    engine::Vec3 scale_{1.0f};
    std::optional<engine::Tween> healthBarTween_;
};

class AnimalWarrior : public Animal, public IStartAttackListener {
public:
    int Damage = 1;
    int MaxCountEnemiesAttacked = 2;
    float AttackRange = 1;
    float AttackRecharge = 0.5f;
    float AttackDuration = 1;
    engine::Ref<engine::ParticleEffect> _attackVFX;
    float AbilityDuration = 5;
    float AbilityCooldown = 10;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnStartAttack(GameEntity entity) override;
};

class AnimalHealing : public Animal {
public:
    int HealingPercent = 3;
    float AbilityDuration = 10;
    float AbilityCooldown = 20;
    void Bind(engine::FieldBinder& b) override;
};

class AnimalCollector : public Animal {
public:
    float TimeCollecting = 10;
    float RadiusCollecting = 6.5f;
    engine::Vec3 StackScale{1.0f};
    engine::Ref<engine::SceneObject> SilverStack;
    engine::Ref<engine::SceneObject> GoldStack;
    float AbilityDuration = 15;
    float AbilityCooldown = 20;
    void Bind(engine::FieldBinder& b) override;
};

// A mount kind; its settings are kept for the designers, no rule reads them.
class Transport : public Animal {
public:
    float sleepingTime = 20;
    float speedTime = 20;
    float delayTime = 10;
    float speedFactor = 1.5f;
    void Bind(engine::FieldBinder& b) override;
};
