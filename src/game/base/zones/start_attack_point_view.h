#pragma once
// The pad at the edge of the base where the hero stands to send the bots into battle. It pulses while the hero
// waits on it with bots and enemies alive, and its two rings ripple while every open wait point is taken.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class DetectionArea;

class StartAttackPointView final : public MonoBehAdvGame,
                                   public IPlayerInsideStartAttackPointListener,
                                   public IPlayerLeftStartAttackPointListener,
                                   public IUnwrapListener,
                                   public IALLPointBusyListener,
                                   public IStartAttackPointSetOffOnBonusLvLListener {
public:
    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<engine::SceneObject> animationObject;
    engine::Vec3 endPulseValue{1.15f, 1.15f, 1.15f};
    float pulseAnimDuration = 0.5f;
    engine::Ref<engine::SceneObject> animationObjectOne;
    engine::Ref<engine::SceneObject> animationObjectTwo;
    engine::Vec3 endValueFullPointAnimation{1.6f, 1.6f, 1.6f};
    float fullPointAnimationDuration = 1.2f;
    engine::Ease fullPOintAnimationEaseMode = engine::Ease::OutSine;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnPlayerInsideStartAttackPoint(GameEntity entity) override;
    void OnPlayerLeftStartAttackPoint(GameEntity entity) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnALLPointBusy(GameEntity entity, bool value) override;
    void OnStartAttackPointSetOffOnBonusLvL(GameEntity entity, bool value) override;

private:
    engine::Bounds MarkerBounds() const;
    void StopPulse();

    engine::Tween pulse_;
    engine::Tween unwrap_;
    engine::Tween busy_[4];  // each ring's scale, then each ring's fade
};
