#pragma once
// The air strike in the scene: the airport with its glider on a pedestal and its reload label, the target cross
// the stick moves over the field, the glider that flies in along a path and then steers after its marker at each
// fixed step, and its bombs, which fly straight through their aim point and explode at ground level.

#include <vector>

#include "core/configs/game_config.h"
#include "core/views/mono_beh_adv.h"
#include "engine/core/curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/base/bot_spawn/building_view.h"
#include "game/player/projectiles/projectile_pool.h"

class DetectionArea;
namespace engine {
class CapsuleMover;
class FeedbackPlayer;
class ParticleEffect;
class SceneTemplate;
class UiImage;
class UiText;
}  // namespace engine

// A bomb; its template (`sourceTemplate`) is carried by the glider's dormant pattern, and each throw takes a copy
// of it from the run's projectile pool.
class ElytraProjectileView final : public PooledShot,
                                   public IElytraProjectileMovementDirectionListener,
                                   public IElytraProjectileHitDamageTriggerListener {
public:
    float toTargetDuration = 1.5f;
    engine::Ref<engine::SceneObject> model;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnElytraProjectileMovementDirection(GameEntity entity, const engine::Vec3& value) override;
    void OnElytraProjectileHitDamageTrigger(GameEntity entity) override;

protected:
    // A bomb that burst hides its model; a copy handed out again shows it as made.
    void RememberMadeState() override;
    void RestoreMadeState() override;

private:
    bool modelShown_ = true;
};

class ElytraGroundTargetCrossView final : public MonoBehAdvGame,
                                          public IElytraActiveListener,
                                          public IElytraStartingProcessListener,
                                          public IElytraEndingProcessListener,
                                          public IVelocityListener,
                                          public IMobilityListener {
public:
    float MovementSpeed = 8.0f;
    engine::Ref<engine::CapsuleMover> CharacterController;
    engine::Ref<engine::SceneObject> crossSprite;
    engine::Curve accelerationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ElytraAttackRangeRadius = 4.0f;
    float _returnSpeed = 50.0f;
    float _delay = 1.0f;
    bool _isMovable = true;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnElytraActive(GameEntity entity, bool value) override;
    void OnElytraStartingProcess(GameEntity entity) override;
    void OnElytraEndingProcess(GameEntity entity) override;
    void OnVelocity(GameEntity entity, const engine::Vec3& value) override;
    void OnMobility(GameEntity entity, bool value) override;

private:
    engine::Vec3 defaultPosition_{0.0f};
    engine::Sequence glide_;
};

class ElytraPlayerView final : public MonoBehAdvGame,
                               public IElytraActiveListener,
                               public IElytraStartingProcessListener,
                               public IElytraEndingProcessListener,
                               public IElytraAttackListener,
                               public IElytraBombsMaxCountListener,
                               public IPositionListener,
                               public IRotationListener,
                               public IMobilityListener,
                               public IElytraGiveControlBackToPlayerListener {
public:
    std::vector<engine::Ref<engine::SceneTransform>> startWaypoints;
    std::vector<engine::Ref<engine::SceneTransform>> endingWaypoints;
    float startFlyDuration = 2.0f;
    engine::Curve startFlyEase = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::SceneTransform> target;
    float smoothTime = 0.3f;
    float angleMaxSpeed = 180.0f;
    float movementSpeed = 8.0f;
    float angleSpeed = 0.0f;
    // The rider's arm that swings at each bomb.
    engine::Ref<engine::SceneTransform> rightShoulder;
    float deltaX = 40.0f;
    float hitDuration = 0.25f;
    engine::Ease hitEase = engine::Ease::OutQuad;  // how the arm eases back after a throw
    engine::Ref<engine::ParticleEffect> vfxAttack;
    engine::Ref<engine::UiText> bombsLabel;
    int bombCount = 10;
    int Damage = 20;
    int DamageToEnderMan = 40;
    float AttackTimer = 0.5f;
    // The bomb template; the glider keeps one copy of it asleep as the pattern its entity names.
    const engine::SceneTemplate* Projectile = nullptr;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnElytraActive(GameEntity entity, bool value) override;
    void OnElytraStartingProcess(GameEntity entity) override;
    void OnElytraEndingProcess(GameEntity entity) override;
    void OnElytraAttack(GameEntity entity) override;
    void OnElytraBombsMaxCount(GameEntity entity, int value) override;
    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnMobility(GameEntity entity, bool value) override;
    void OnElytraGiveControlBackToPlayer(GameEntity entity) override;

    // One fixed step of the free flight: turn smoothly towards the marker, bank, fly level ahead.
    void Steer(float dt);
    bool flying() const { return !movementLock_; }

protected:
    unsigned hooks() const override { return kFixedUpdate; }
    void FixedUpdate() override;

private:
    void SetShown(bool shown);
    engine::Ref<ElytraProjectileView> BombPattern();

    engine::Ref<engine::SceneObject> patternHolder_;  // stays asleep when the glider shows its parts
    bool movementLock_ = true;
    bool swingUp_ = false;
    engine::Vec3 defaultPosition_{0.0f};
    engine::Quat defaultRotation_{};
    engine::Quat shoulderRest_{};
    std::vector<engine::Vec3> start_;
    std::vector<engine::Vec3> ending_;
    engine::Tween path_;
};

class ElytraAirportView final : public MonoBehAdvGame,
                                public IGameSetActiveListener,
                                public ITimerReadyListener,
                                public IUnwrapListener,
                                public IElytraActiveListener,
                                public IElytraDanceLastTimeListener,
                                public ITimerActionPreparedListener,
                                public ITimerActionPreparedFinishListener,
                                public IPulseAnimationAreaActivateRemovedListener {
public:
    engine::Ref<DetectionArea> detectionArea;
    int unlockLevelNumber = 2;
    engine::Ref<engine::UiText> timer;
    std::vector<engine::Ref<engine::ParticleEffect>> vfxSwitchControl;
    engine::Ref<engine::SceneTransform> elytraModel;
    engine::Ref<engine::SceneTransform> playerWaitingPoint;
    float elytraDanceCooldown = 6.0f;
    engine::Ref<engine::ParticleEffect> elytraDanceFeedback;
    engine::Ref<engine::UiImage> fillingTimerImage;
    engine::Ref<ElytraGroundTargetCrossView> GroundTargetCrossView;
    engine::Ref<::ElytraPlayerView> elytraPlayerView;
    engine::Quat elytraModelDefaultRotation{};

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnTimerReady(GameEntity entity, int value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnElytraActive(GameEntity entity, bool value) override;
    void OnElytraDanceLastTime(GameEntity entity, float value) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;

private:
    base_buildings::UnwrapScale unwrap_;
};

// The critically damped step towards `goal` that the glider's turn uses; `speed` is kept between steps.
float SmoothDampAngleStep(float current, float goal, float& speed, float smoothTime, float maxSpeed, float dt);
